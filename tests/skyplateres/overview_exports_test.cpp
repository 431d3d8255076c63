// The overview table exports as a host calls them through the loaded library: which files each
// call writes or deletes, and where.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/base/prefix.h"
#include "skyplateres.h"
#include "skyplateres/overview_sets.h"
#include "skyplateres/resource_catalogue.h"
#include "tests/support/test_support.h"

namespace {

using skyplateres::kTableFiles;
using test_support::ReadFile;
using test_support::WriteFile;

// Any file still holding this text after an export was not rewritten by it.
constexpr const char* kMarker = "left by an earlier release";

// The files of a table, with the resource each must hold.
std::map<std::string, std::string> TableFiles(const std::string& base_name, int first_resource) {
  std::map<std::string, std::string> files;
  // number advances with each entry, so a table's files take first_resource, first_resource + 1,
  // and so on in kTableFiles order.
  int number = first_resource;
  for (const auto& file : kTableFiles) {
    const auto resource = skyplateres::EmbeddedCatalogue().Find(file.resource_type, number++);
    files[base_name + std::string(file.extension)] =
        std::string(reinterpret_cast<const char*>(resource.bytes.data()), resource.bytes.size());
  }
  return files;
}

std::map<std::string, std::string> SetFiles(const skyplateres::OverviewSet& set,
                                            const std::string& name) {
  // std::map::merge keeps an existing entry when a key repeats.
  std::map<std::string, std::string> files = TableFiles(name, set.seamless_first_resource);
  for (const auto& member : set.members)
    files.merge(TableFiles(std::string(member.base_name), member.first_resource));
  return files;
}

std::vector<std::string> FileNames(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  // Sorted with operator<, the order std::map uses, so the result compares directly with Keys().
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> Keys(const std::map<std::string, std::string>& files) {
  std::vector<std::string> names;
  for (const auto& [name, content] : files)
    names.push_back(name);
  return names;
}

class OverviewExportsTest : public testing::Test {
 protected:
  // Each helper looks the export up by name in the loaded library and passes plain C strings.
  void ExportOverview(const char* directory, const char* name) {
    library_.Find<decltype(AL_ExportMIOverviewMap)>("AL_ExportMIOverviewMap")(directory, name);
  }
  void ExportUrban(const char* directory, const char* name) {
    library_.Find<decltype(AL_ExportMIUrbanOverviewMap)>("AL_ExportMIUrbanOverviewMap")(directory,
                                                                                        name);
  }
  int32_t DeleteOverview(const char* directory) {
    return library_.Find<decltype(AL_DeleteMIOverviewMap)>("AL_DeleteMIOverviewMap")(directory);
  }
  int32_t DeleteUrban(const char* directory) {
    return library_.Find<decltype(AL_DeleteMIUrbanOverviewMap)>("AL_DeleteMIUrbanOverviewMap")(
        directory);
  }

  void ExpectFilesHold(const std::map<std::string, std::string>& files) {
    for (const auto& [name, content] : files)
      EXPECT_EQ(ReadFile(dir_ + name), content) << name;
  }
  void MarkAll(const std::map<std::string, std::string>& files) {
    for (const auto& [name, content] : files)
      WriteFile(dir_ + name, kMarker);
  }

  platform::Library library_ = test_support::LoadProduct("libskyplateres.so");
  const std::string dir_ = test_support::ScratchDirectory();
  // The names "Over" and "Urban" match the names the tests pass to the exports, so keys are the
  // expected file names.
  const std::map<std::string, std::string> overview_ = SetFiles(skyplateres::kOverviewSet, "Over");
  const std::map<std::string, std::string> urban_ =
      SetFiles(skyplateres::kUrbanOverviewSet, "Urban");
};

TEST_F(OverviewExportsTest, TheFirstExportRewritesAllSixteenFiles) {
  // 16 = four tables (the seamless table and its three members) × four files each.
  ASSERT_EQ(overview_.size(), 16u);
  MarkAll(overview_);
  ExportOverview(dir_.c_str(), "Over");
  ExpectFilesHold(overview_);
  // Every file holds its resource and nothing else was created in the directory.
  EXPECT_EQ(FileNames(dir_), Keys(overview_));
}

TEST_F(OverviewExportsTest, LaterExportsWriteOnlyMissingMemberFilesAndAlwaysTheSeamlessTable) {
  ExportOverview(dir_.c_str(), "Over");
  // After one export, every file is marked and one member file is removed to see what a second
  // export rewrites.
  MarkAll(overview_);
  std::filesystem::remove(dir_ + "ACB0_47B1_94D9.dat");

  ExportOverview(dir_.c_str(), "Over");
  for (const auto& [name, content] : overview_) {
    // Only the four "Over." files and the removed .dat get their content back; all else keeps the
    // marker.
    const bool rewritten = name.starts_with("Over.") || name == "ACB0_47B1_94D9.dat";
    EXPECT_EQ(ReadFile(dir_ + name), rewritten ? content : kMarker) << name;
  }
}

// The cities table (3B1C_4C59_B653) is a member of both sets.
TEST_F(OverviewExportsTest, TheUrbanExportLeavesTheCitiesTableAndExistingUrbanFilesAlone) {
  WriteFile(dir_ + "9A16_4D89_905D.tab", kMarker);
  ExportOverview(dir_.c_str(), "Over");
  for (const auto& extension : {".map", ".tab", ".dat", ".id"})
    WriteFile(dir_ + "3B1C_4C59_B653" + extension, kMarker);

  // After the overview export, the urban export leaves existing member files alone: the marked
  // cities files and the marked urban .tab. It writes only the urban boundaries files that were
  // missing, plus the seamless "Urban." files.
  ExportUrban(dir_.c_str(), "Urban");
  for (const auto& [name, content] : urban_) {
    const bool kept = name.starts_with("3B1C_4C59_B653.") || name == "9A16_4D89_905D.tab";
    EXPECT_EQ(ReadFile(dir_ + name), kept ? kMarker : content) << name;
  }
}

TEST_F(OverviewExportsTest, AnUrbanExportFirstAfterLoadingRewritesItsMembersToo) {
  // With no export before it, the urban export rewrites all its files, even members that already
  // exist.
  MarkAll(urban_);
  ExportUrban(dir_.c_str(), "Urban");
  ExpectFilesHold(urban_);
}

TEST_F(OverviewExportsTest, DeletingRemovesTheMemberTablesAndReportsTheLastIdFile) {
  // In an empty directory both deletions return -1.
  EXPECT_EQ(DeleteOverview(dir_.c_str()), -1);
  EXPECT_EQ(DeleteUrban(dir_.c_str()), -1);

  ExportOverview(dir_.c_str(), "Over");
  // The urban set's last member is the cities table, which the overview set also lists.
  EXPECT_NE(DeleteUrban(dir_.c_str()), 0);
  EXPECT_EQ(DeleteUrban(dir_.c_str()), -1);
  const std::vector<std::string> left = {
      "532F_499A_912D.dat", "532F_499A_912D.id", "532F_499A_912D.map", "532F_499A_912D.tab",
      "ACB0_47B1_94D9.dat", "ACB0_47B1_94D9.id", "ACB0_47B1_94D9.map", "ACB0_47B1_94D9.tab",
      "Over.dat",           "Over.id",           "Over.map",           "Over.tab"};
  // Deleting removes member files only; the seamless "Over." files stay.
  EXPECT_EQ(FileNames(dir_), left);

  // With the cities' ".id" gone the result is -1, though the other files were deleted.
  EXPECT_EQ(DeleteOverview(dir_.c_str()), -1);
  EXPECT_EQ(FileNames(dir_),
            (std::vector<std::string>{"Over.dat", "Over.id", "Over.map", "Over.tab"}));
}

TEST_F(OverviewExportsTest, TheDirectoryIsAPlainPrefix) {
  std::filesystem::create_directories(dir_ + "maps");
  // No separator is added between directory and name, so "maps" without a slash writes
  // "maps532F_499A_912D.map" and so on beside the directory.
  ExportOverview((dir_ + "maps").c_str(), "Over");
  EXPECT_TRUE(FileNames(dir_ + "maps").empty());
  EXPECT_TRUE(std::filesystem::exists(dir_ + "maps532F_499A_912D.map"));
  EXPECT_TRUE(std::filesystem::exists(dir_ + "mapsOver.tab"));
  // 17 = the sixteen files + the "maps" directory.
  EXPECT_EQ(FileNames(dir_).size(), 17u);  // the sixteen files beside the empty directory
  EXPECT_NE(DeleteOverview((dir_ + "maps").c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "maps532F_499A_912D.map"));
}

TEST_F(OverviewExportsTest, DriveLetterDirectoriesMapThroughTheDriveTable) {
  const std::string maps = platform::PrefixDirectory() + "/drive_c/Maps/";
  std::filesystem::create_directories(maps);
  // The directory is mapped under the prefix's drive_c, with backslashes read as separators.
  ExportOverview("C:\\Maps\\", "Over");
  EXPECT_EQ(ReadFile(maps + "Over.tab"), overview_.at("Over.tab"));
  EXPECT_EQ(ReadFile(maps + "3B1C_4C59_B653.id"), overview_.at("3B1C_4C59_B653.id"));
}

TEST_F(OverviewExportsTest, NullTextsReadAsEmpty) {
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  // A null directory and name act as "", so files land in the current directory and the seamless
  // table is named ".tab".
  ExportOverview(nullptr, nullptr);
  EXPECT_EQ(ReadFile(dir_ + ".tab"), overview_.at("Over.tab"));
  EXPECT_EQ(ReadFile(dir_ + "532F_499A_912D.tab"), overview_.at("532F_499A_912D.tab"));
  EXPECT_NE(DeleteOverview(nullptr), 0);
  // The working directory is restored so later tests resolve paths as before.
  std::filesystem::current_path(previous);
}

// Paths longer than 511 characters name no file; the limit holds for every path on its own.
TEST_F(OverviewExportsTest, PathsLongerThan511CharactersAreSkipped) {
  std::string deep = dir_;
  // Appends components of up to 200 'd's, each ending in '/', until the path reaches 440. Example:
  // from 30 characters it grows to 231, then 432, then 8 more 'd's and '/' give 441.
  while (deep.size() < 440)
    deep += std::string(std::min<size_t>(200, 440 - deep.size()), 'd') + "/";
  std::filesystem::create_directories(deep);
  // deep + name + ".map" is exactly 511 characters; one more and only ".id" still fits.
  const std::string fits(511 - deep.size() - 4, 'n');
  const std::string too_long = fits + "n";

  ExportOverview(deep.c_str(), fits.c_str());
  EXPECT_EQ(ReadFile(deep + fits + ".map"), overview_.at("Over.map"));
  EXPECT_EQ(ReadFile(deep + fits + ".id"), overview_.at("Over.id"));

  ExportOverview(deep.c_str(), too_long.c_str());
  EXPECT_FALSE(std::filesystem::exists(deep + too_long + ".map"));
  EXPECT_FALSE(std::filesystem::exists(deep + too_long + ".dat"));
  EXPECT_EQ(ReadFile(deep + too_long + ".id"), overview_.at("Over.id"));

  // A directory so long that of the cities' files only ".id" fits.
  const std::string near_limit = deep + std::string(511 - deep.size() - 14 - 3, 'x');
  ExportOverview(near_limit.c_str(), "");
  EXPECT_TRUE(std::filesystem::exists(near_limit + "3B1C_4C59_B653.id"));
  EXPECT_FALSE(std::filesystem::exists(near_limit + "3B1C_4C59_B653.map"));
  // The deletion reports success because the cities' .id, whose path fits, was found and removed.
  EXPECT_NE(DeleteOverview(near_limit.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(near_limit + "3B1C_4C59_B653.id"));
}

// A write that fails part-way (here: the file-size limit) leaves the old file, not a stump.
TEST_F(OverviewExportsTest, AFailedWriteLeavesTheOldFileWhole) {
  MarkAll(overview_);
  constexpr rlim_t kLimit = 4096;
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  // SIGXFSZ is ignored so a write past the limit fails with an error instead of ending the
  // process. The limit and the handler are restored right after the export.
  const auto previous_handler = signal(SIGXFSZ, SIG_IGN);
  rlimit limited = previous;
  limited.rlim_cur = kLimit;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  ExportOverview(dir_.c_str(), "Over");
  setrlimit(RLIMIT_FSIZE, &previous);
  signal(SIGXFSZ, previous_handler);

  // The failed writes leave no extra files in the directory.
  EXPECT_EQ(FileNames(dir_), Keys(overview_));
  size_t kept = 0;
  for (const auto& [name, content] : overview_) {
    // Files no larger than the limit are written whole; larger ones must still hold the marker.
    const bool fits = content.size() <= kLimit;
    kept += fits ? 0 : 1;
    EXPECT_EQ(ReadFile(dir_ + name), fits ? content : kMarker) << name;
  }
  // At least one file must exceed the limit, or nothing here tests a failed write.
  EXPECT_GT(kept, 0u);
}

}  // namespace
