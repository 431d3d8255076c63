// Finding a region's map data: beside the engine, where the installation says, on CD-ROM drives,
// and after asking for the disc.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/base/environment.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/prefix.h"
#include "platform/ui/hooks.h"
#include "platform/ui/messages.h"
#include "routewell/engine/engine_installation.h"
#include "routewell/engine/engine_state.h"
#include "routewell/engine/map_data.h"
#include "tests/routewell/engine_host_fixture.h"
#include "tests/support/test_support.h"

namespace routewell_test {
namespace {

using routewell::EnsureMapDataAvailable;
using routewell::TheEngineState;

class MapDataTest : public testing::Test {
 protected:
  void SetUp() override { UseDrivesWithTwoCdRoms(); }

  // Installs version 17 with a data folder of its own, takes the data files out of it (the disc
  // is not in the drive) and reads the installation.
  static void InstallWithDataPath(const std::string& data_path) {
    InstallEngine("--version 17 --data-path '" + data_path + "'");
    platform::DeleteFile(data_path + "\\USA_CD.mad");
    platform::DeleteFile(data_path + "\\EUR_CD.mad");
    routewell::ReadEngineInstallation();
  }
};

TEST_F(MapDataTest, DataPathNamesTheConfiguredDataFile) {
  const struct {
    const char* data_path;
    const char* configured_file;
  } cases[] = {
      {"xxx", "C:\\Program Files\\Microsoft MapPoint\\data\\USA_CD.mad"},
      {"PFILES\\msmap\\Data", "C:\\Program Files\\Microsoft MapPoint\\data\\USA_CD.mad"},
      {"D:\\Maps", "D:\\Maps\\USA_CD.mad"},
  };
  for (const auto& c : cases) {
    InstallWithDataPath(c.data_path);
    EXPECT_EQ(TheEngineState().north_america.configured_file, c.configured_file) << c.data_path;
    EXPECT_EQ(TheEngineState().north_america.install_file,
              "C:\\Program Files\\Microsoft MapPoint\\data\\USA_CD.mad");
  }
  EXPECT_EQ(TheEngineState().europe.configured_file, "D:\\Maps\\EUR_CD.mad");
}

TEST_F(MapDataTest, TheInstalledDataFileIsFoundWithoutAsking) {
  InstallEngine("--version 13");
  routewell::ReadEngineInstallation();
  testing::internal::CaptureStderr();
  EXPECT_TRUE(EnsureMapDataAvailable(1, 0));
  EXPECT_TRUE(EnsureMapDataAvailable(2, 0));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(MapDataTest, TheDataIsFoundOnAnyCdRomDrive) {
  // Configured on D:, the disc is in E:: the other CD-ROM drives are candidates too.
  InstallWithDataPath("D:\\Maps");
  PutFile("E:\\Maps\\USA_CD.mad");
  EXPECT_TRUE(EnsureMapDataAvailable(1, 0));
  EXPECT_EQ(TheEngineState().drive_candidates.count, 2);
  EXPECT_EQ(TheEngineState().drive_candidates.suffix, "Maps\\USA_CD.mad");
}

TEST_F(MapDataTest, ARunDiscInAnyCdRomDriveIsFoundAndOtherRegionsCountAsEurope) {
  InstallWithDataPath("C:\\Nowhere");
  PutFile("E:\\MSMap\\PFiles\\MSMap\\Data\\EUR_CD.mad");
  EXPECT_TRUE(EnsureMapDataAvailable(3, 0));
  TheEngineState().drive_candidates.count = -1;
  EXPECT_TRUE(EnsureMapDataAvailable(2, 0));
  TheEngineState().drive_candidates.count = -1;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(EnsureMapDataAvailable(1, 0));
  testing::internal::GetCapturedStderr();
}

TEST_F(MapDataTest, ANetworkShareIsLookedForAsItIsNamed) {
  const std::string share = platform::PrefixDirectory() + "/share";
  InstallWithDataPath(share);
  PutFile(share + "/USA_CD.mad");
  EXPECT_TRUE(EnsureMapDataAvailable(1, 0));
  EXPECT_EQ(TheEngineState().drive_candidates.roots.front(), "\\");
}

TEST_F(MapDataTest, NobodyAnsweringTheDiscMessageCancels) {
  InstallWithDataPath("D:\\Maps");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(EnsureMapDataAvailable(1, 0));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "message box \"Cartocrate\": Unable to find network files. Please insert MapPoint "
            "Run Disk. [answered Cancel]\n");
}

// Runs an action once, when the first message box starts taking messages: as if the user put a
// disc in while the message is shown.
std::function<void()>& PendingAction() {
  static std::function<void()> action;
  return action;
}

intptr_t RunPendingAction(int code, uintptr_t wparam, intptr_t lparam) {
  if (auto action = std::exchange(PendingAction(), nullptr))
    action();
  return platform::ui::CallNextHookEx(0, code, wparam, lparam);
}

TEST_F(MapDataTest, RetryLooksAtTheCandidatesAndDiscsButNotBesideTheEngineAgain) {
  const struct {
    const char* appears;
    bool found;
  } cases[] = {
      {"E:\\Maps\\USA_CD.mad", true},
      {"D:\\MSMap\\PFiles\\MSMap\\Data\\USA_CD.mad", true},
      {"C:\\Program Files\\Microsoft MapPoint\\data\\USA_CD.mad", false},
  };
  // One Retry per case; the last case, still not found, is cancelled by its second box, which no
  // rule is left to answer.
  test_support::UseUiScript(
      "text \"Unable*\": answer Retry\n"
      "text \"Unable*\": answer Retry\n"
      "text \"Unable*\": answer Retry\n");
  platform::SetEnvironmentValue("PLATFORM_UI_SCRIPT_WAIT_MS", "0");
  const auto hook = platform::ui::SetWindowsHookEx(platform::ui::kWhGetMessage, RunPendingAction,
                                                   platform::ui::GetCurrentThreadId());
  ASSERT_NE(hook, 0u);
  for (const auto& c : cases) {
    InstallWithDataPath("D:\\Maps");
    TheEngineState().drive_candidates.count = -1;
    PendingAction() = [appears = std::string(c.appears)] { PutFile(appears); };
    testing::internal::CaptureStderr();
    EXPECT_EQ(EnsureMapDataAvailable(1, 0), c.found) << c.appears;
    testing::internal::GetCapturedStderr();
    for (const char* drive : {"C:\\", "D:\\", "E:\\"})
      std::filesystem::remove_all(*platform::ToNativePath(drive));
  }
  platform::ui::UnhookWindowsHookEx(hook);
}

}  // namespace
}  // namespace routewell_test
