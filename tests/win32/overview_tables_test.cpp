// The overview table exports of skyplateres.dll as a Windows host calls them: the files written
// hold the tables byte for byte, and the DLL carries them as its own resources too.
#include "platform/base/win32/windows_api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "skyplateres.h"
#include "skyplateres/overview_sets.h"
#include "tests/support/test_support.h"

namespace {

const std::string kTables = std::string(RESOURCE_DIR) + "\\skyplateres\\tables\\";

class OverviewTablesTest : public testing::Test {
 protected:
  platform::Library library_ = test_support::LoadProduct("skyplateres.dll");
  decltype(&AL_ExportMIOverviewMap) export_overview_ =
      library_.Find<decltype(AL_ExportMIOverviewMap)>("AL_ExportMIOverviewMap");
  decltype(&AL_ExportMIUrbanOverviewMap) export_urban_ =
      library_.Find<decltype(AL_ExportMIUrbanOverviewMap)>("AL_ExportMIUrbanOverviewMap");
  decltype(&AL_DeleteMIOverviewMap) delete_overview_ =
      library_.Find<decltype(AL_DeleteMIOverviewMap)>("AL_DeleteMIOverviewMap");
  const std::string folder_ = test_support::ScratchDirectory();
};

size_t FileCount(const std::string& folder) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
    ++count;
  return count;
}

TEST_F(OverviewTablesTest, BothSetsWriteTheTwentyFourTableFilesByteForByte) {
  export_overview_(folder_.c_str(), "overview_seamless");
  export_urban_(folder_.c_str(), "urban_overview_seamless");
  size_t compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kTables)) {
    const std::string name = entry.path().filename().string();
    const std::string expected = test_support::ReadFile(kTables + name);
    ASSERT_FALSE(expected.empty()) << name;
    EXPECT_EQ(test_support::ReadFile(folder_ + name), expected) << name;
    ++compared;
  }
  EXPECT_EQ(compared, 24u);
  EXPECT_EQ(FileCount(folder_), 24u);  // and nothing beside them, no partial file
}

TEST_F(OverviewTablesTest, TheDllCarriesEveryTableAsAResourceOfItsTypeAndNumber) {
  const auto module = static_cast<HMODULE>(GetModuleHandleA("skyplateres.dll"));
  ASSERT_NE(module, nullptr);
  const struct {
    const char* name;
    int first_resource;
  } tables[] = {{"overview_seamless", 1005},       {"532F_499A_912D", 1011},
                {"3B1C_4C59_B653", 1015},          {"ACB0_47B1_94D9", 1019},
                {"urban_overview_seamless", 1023}, {"9A16_4D89_905D", 1027}};
  for (const auto& table : tables) {
    int number = table.first_resource;
    for (const auto& file : skyplateres::kTableFiles) {
      const std::string type(file.resource_type);
      const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(number++), type.c_str());
      ASSERT_NE(found, nullptr) << table.name << file.extension;
      const void* bytes = LockResource(LoadResource(module, found));
      const std::string content(static_cast<const char*>(bytes), SizeofResource(module, found));
      EXPECT_EQ(content, test_support::ReadFile(kTables + table.name + std::string(file.extension)))
          << table.name << file.extension;
    }
  }
}

TEST_F(OverviewTablesTest, NullLongAndMissingPathsWriteNothingAndNeverCrash) {
  const std::string too_long = folder_ + std::string(600, 'd') + "\\";
  export_overview_(too_long.c_str(), "Overview");
  export_overview_((folder_ + "missing\\folder\\").c_str(), "Overview");
  EXPECT_EQ(FileCount(folder_), 0u);
  export_overview_(folder_.c_str(), nullptr);  // the seamless table gets an empty name
  EXPECT_TRUE(std::filesystem::exists(folder_ + ".tab"));
  EXPECT_EQ(FileCount(folder_), 16u);
  EXPECT_EQ(delete_overview_((folder_ + "missing\\").c_str()), -1);
  EXPECT_EQ(delete_overview_(nullptr), -1);  // nothing of it in the current folder
}

// A table that the GIS holds open cannot be replaced; the export leaves it as it was.
TEST_F(OverviewTablesTest, AFailedWriteLeavesTheOldFileWhole) {
  const std::string held = folder_ + "Overview.tab";
  test_support::WriteFile(held, "an older table that the GIS has open");
  const HANDLE open_table = CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(open_table, INVALID_HANDLE_VALUE);
  export_overview_(folder_.c_str(), "Overview");
  CloseHandle(open_table);
  EXPECT_EQ(test_support::ReadFile(held), "an older table that the GIS has open");
  EXPECT_EQ(FileCount(folder_), 16u);  // every other file written, no partial file left over
  EXPECT_EQ(delete_overview_(folder_.c_str()), 1);
  EXPECT_EQ(FileCount(folder_), 4u);  // the seamless table stays
}

}  // namespace
