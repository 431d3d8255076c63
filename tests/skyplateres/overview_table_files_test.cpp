// Resources the library cannot find or load: each is reported and skipped, and the export goes
// on with the next file. The catalogue here lacks two of the resources the library carries.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "skyplateres/overview_sets.h"
#include "skyplateres/overview_table_files.h"
#include "skyplateres/resource_catalogue.h"
#include "tests/support/test_support.h"

namespace {

using skyplateres::kTableFiles;
using skyplateres::ResourceLookup;

constexpr int kUnlisted = 1012;    // the state boundaries' ".tab": not in the script
constexpr int kUnloadable = 1013;  // their ".dat": in the script, its file not in the archive

// Each resource gets distinct content, so a written file shows which number it came from.
std::string Content(int number) {
  return "resource " + std::to_string(number);
}

class OverviewTableFilesTest : public testing::Test {
 protected:
  OverviewTableFilesTest() {
    // The cities table belongs to both sets, so its lines appear twice in the script; contents_
    // keeps one entry per file name.
    for (const auto* set : {&skyplateres::kOverviewSet, &skyplateres::kUrbanOverviewSet}) {
      List(set->seamless_first_resource);
      for (const auto& member : set->members)
        List(member.first_resource);
    }
  }

  void List(int first_resource) {
    for (size_t index = 0; index < kTableFiles.size(); ++index) {
      const int number = first_resource + static_cast<int>(index);
      if (number == kUnlisted)
        continue;
      const std::string file = "f" + std::to_string(number);
      // Each script line holds the number, the resource type and the quoted file name.
      script_ += std::to_string(number) + " " + std::string(kTableFiles[index].resource_type) +
                 " \"" + file + "\"\n";
      contents_[file] = Content(number);
    }
  }

  skyplateres::ResourceCatalogue Catalogue() const {
    std::map<std::string, std::span<const uint8_t>> files;
    for (const auto& [name, content] : contents_) {
      // kUnloadable keeps its script line but its file is left out of the archive, which gives
      // kNotLoaded rather than kNotFound.
      if (name != "f" + std::to_string(kUnloadable))
        files[name] = {reinterpret_cast<const uint8_t*>(content.data()), content.size()};
    }
    return skyplateres::ResourceCatalogue(platform::ResourceArchive(files), script_);
  }

  std::string script_;
  std::map<std::string, std::string> contents_;
  const std::string dir_ = test_support::ScratchDirectory();
};

TEST_F(OverviewTableFilesTest, TheCatalogueFindsResourcesByTypeAndNumber) {
  const auto catalogue = Catalogue();
  const auto found = catalogue.Find("MI_MAP", 1011);
  EXPECT_EQ(found.lookup, ResourceLookup::kFound);
  EXPECT_EQ(std::string(found.bytes.begin(), found.bytes.end()), Content(1011));
  // Both type and number must match: 1011 is listed as MI_MAP, so MI_TAB 1011 is not found.
  EXPECT_EQ(catalogue.Find("MI_TAB", 1011).lookup, ResourceLookup::kNotFound);
  EXPECT_EQ(catalogue.Find("MI_TAB", kUnlisted).lookup, ResourceLookup::kNotFound);
  EXPECT_EQ(catalogue.Find("MI_DAT", kUnloadable).lookup, ResourceLookup::kNotLoaded);
  // A script line without a quoted file name gives kNotFound, even with the number and type right.
  EXPECT_EQ(skyplateres::ResourceCatalogue(platform::ResourceArchive({}), "1011 MI_MAP")
                .Find("MI_MAP", 1011)
                .lookup,
            ResourceLookup::kNotFound);
}

TEST_F(OverviewTableFilesTest, AMissingResourceIsReportedAndItsFileSkipped) {
  const auto catalogue = Catalogue();
  // "Skyplateres" is the message box title that appears in the captured output.
  skyplateres::OverviewTableFiles files(catalogue, "Skyplateres");
  testing::internal::CaptureStderr();
  files.Export(skyplateres::kOverviewSet, dir_, "Over");
  // One message per failed resource in export order: the unlisted .tab first, then the unloadable
  // .dat. Each is answered OK and the export continues.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "message box \"Skyplateres\": Cannot find resource [answered OK]\n"
            "message box \"Skyplateres\": Cannot load resource [answered OK]\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ + "532F_499A_912D.tab"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "532F_499A_912D.dat"));
  // The table's other files and the later tables are still written with their own resources.
  EXPECT_EQ(test_support::ReadFile(dir_ + "532F_499A_912D.map"), Content(1011));
  EXPECT_EQ(test_support::ReadFile(dir_ + "532F_499A_912D.id"), Content(1014));
  EXPECT_EQ(test_support::ReadFile(dir_ + "3B1C_4C59_B653.id"), Content(1018));
  EXPECT_EQ(test_support::ReadFile(dir_ + "Over.tab"), Content(1006));
}

TEST(EmbeddedCatalogueTest, TheLibraryCarriesAllTwentyFourTableFiles) {
  std::set<int> first_resources;
  // A set keeps each first resource once, so the cities table shared by both sets is counted once.
  for (const auto* set : {&skyplateres::kOverviewSet, &skyplateres::kUrbanOverviewSet}) {
    first_resources.insert(set->seamless_first_resource);
    for (const auto& member : set->members)
      first_resources.insert(member.first_resource);
  }
  int found = 0;
  for (const int first : first_resources) {
    for (size_t index = 0; index < kTableFiles.size(); ++index) {
      const int number = first + static_cast<int>(index);
      const auto resource =
          skyplateres::EmbeddedCatalogue().Find(kTableFiles[index].resource_type, number);
      EXPECT_EQ(resource.lookup, ResourceLookup::kFound) << number;
      found += resource.bytes.empty() ? 0 : 1;
    }
  }
  // 24 = six distinct tables (two seamless tables and four members) × four files, each found with
  // non-empty bytes.
  EXPECT_EQ(found, 24);
}

}  // namespace
