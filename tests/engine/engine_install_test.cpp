// Installing the engine: registration, installation keys, folders and files, and where a new
// map finds its region's data file.
#include <gtest/gtest.h>

#include "outside/engine/installation.h"
#include "outside/engine/world_load.h"
#include "platform/base/files.h"
#include "platform/base/prefix.h"
#include "platform/com/control.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/test_support.h"

namespace engine_test {
namespace {

TEST(EngineInstallTest, WritesRegistrationKeysAndFiles) {
  std::string error;
  ASSERT_TRUE(engine::Install(FixtureInstall(11), &error)) << error;
  // Registration maps the version's name to the engine's single class identifier.
  EXPECT_EQ(platform::com::ClassIdOfProgId("MapPoint.Control.11"), engine::kClassId);
  // Version 11 installs the region libraries numbered 10.
  EXPECT_TRUE(platform::FileExists("C:\\Program Files\\Microsoft MapPoint\\MSM10USA.dll"));
  // Both regions' libraries are installed, along with the USA data file in the default data
  // folder.
  EXPECT_TRUE(platform::FileExists("C:\\Program Files\\Microsoft MapPoint\\MSM10EUR.dll"));
  EXPECT_TRUE(platform::FileExists("C:\\Program Files\\Microsoft MapPoint\\data\\USA_CD.mad"));
  // RegionDataFile looks the data file up from the installation keys of a version and region.
  EXPECT_EQ(engine::RegionDataFile(11, 1, &error),
            "C:\\Program Files\\Microsoft MapPoint\\data\\USA_CD.mad");
  EXPECT_EQ(engine::RegionDataFile(11, 2, &error),
            "C:\\Program Files\\Microsoft MapPoint\\data\\EUR_CD.mad");
  // Another version's keys are not there.
  EXPECT_EQ(engine::RegionDataFile(17, 1, &error), "");
  // When the keys are missing for a version or a region, the function returns an empty path and
  // sets the error text, so callers check for "" and not for an exception.
  EXPECT_EQ(error, "The map region 1 is not installed.");
  EXPECT_EQ(engine::RegionDataFile(11, 3, &error), "");
  EXPECT_EQ(error, "The map region 3 is not installed.");
}

TEST(EngineInstallTest, DataPathNamesTheDataFolder) {
  struct Case {
    std::string data_path;
    std::string data_file;
  };
  // Two data paths that do not name an absolute folder fall back to the data folder under
  // install_to, whereas an absolute path with a drive letter is used as given.
  const Case cases[] = {
      {"xxx", "C:\\MP\\data\\USA_CD.mad"},
      {"pfiles\\msmap\\data", "C:\\MP\\data\\USA_CD.mad"},
      {"D:\\Maps", "D:\\Maps\\USA_CD.mad"},
  };
  // The drives file maps letter C to a fixed drive and D to a CD-ROM drive in the prefix, so that
  // D:\Maps resolves to a real folder.
  test_support::WriteFile(platform::PrefixDirectory() + "/drives",
                          "C fixed " + platform::PrefixDirectory() + "/drive_c\nD cdrom " +
                              platform::PrefixDirectory() + "/drive_d\n");
  // Each case installs version 16 again into the same prefix, and the data file is looked up from
  // the keys that the latest install wrote.
  for (const Case& c : cases) {
    engine::InstallOptions options = FixtureInstall(16);
    options.install_to = "C:\\MP";
    options.data_path = c.data_path;
    std::string error;
    ASSERT_TRUE(engine::Install(options, &error)) << error;
    EXPECT_EQ(engine::RegionDataFile(16, 1, &error), c.data_file) << c.data_path;
    // The data file is copied into whichever folder the keys name, not just recorded there.
    EXPECT_TRUE(platform::FileExists(c.data_file)) << c.data_path;
  }
}

TEST(EngineInstallTest, TheInstallCommandMakesAnEngineThatStarts) {
  const test_support::ProgramRun run =
      test_support::RunProgram("engine-install", "--version 13 --no-eur");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(platform::com::ClassIdOfProgId("MapPoint.Control.13"), engine::kClassId);
  std::string error;
  // By default the North American world built from OpenStreetMap.
  const engine::WorldFileLoad installed =
      engine::LoadWorldFile(engine::RegionDataFile(13, 1, &error));
  ASSERT_TRUE(installed.index) << installed.error;
  // More than 30,000 roads means the installed file is the full world and not a small fixture.
  EXPECT_GT(installed.index->world.roads.size(), 30'000u);
  EXPECT_EQ(engine::RegionDataFile(13, 2, &error), "");

  // Both argument sets are refused with exit code 2, the same code for a refused version as for an
  // unknown flag.
  EXPECT_EQ(test_support::RunProgram("engine-install", "--version 12").exit_code, 2);
  EXPECT_EQ(test_support::RunProgram("engine-install", "--bogus").exit_code, 2);
}

}  // namespace
}  // namespace engine_test
