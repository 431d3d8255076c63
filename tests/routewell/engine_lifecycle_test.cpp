// Starting and stopping the engine and switching maps, through the loaded library against the
// engine installed into the test's prefix.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/base/environment.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/registry/reg_import.h"
#include "platform/shell/process_table.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"
#include "routewell.h"
#include "tests/routewell/engine_host_fixture.h"
#include "tests/support/test_support.h"

extern char** environ;

namespace routewell_test {
namespace {

// Loads the product library and looks up its exported entry points by name. Unlike
// RunningEngineTest it neither installs nor starts an engine, so each test installs its own and
// starts it through initialize_.
class EngineLifecycleTest : public testing::Test {
 protected:
  void SetUp() override {
    temp_ = UseTemporaryFolder();
    gis_ = MakeGisMapWindow();
  }
  void TearDown() override {
    // Runs after every test, also after tests that already stopped the engine or never started
    // one, so a stop with no engine running is expected to be accepted.
    uninitialize_();
    platform::ui::DestroyWindow(gis_);
  }

  // Installs an engine and lets the library read its installation.
  void Install(const std::string& arguments) {
    InstallEngine(arguments);
    int16_t north_america = 0;
    int16_t europe = 0;
    // The region flags are discarded; the call is made so that the library reads the fresh
    // installation.
    regions_(0, &north_america, &europe);
  }
  static bool HostWindowExists() {
    return platform::ui::FindWindow("RoutewellEngineHost", "") != 0;
  }
  // Joins the names with a space after each one; the tests compare only against no name or a
  // single name, since the listing order is not fixed.
  std::string TempFiles() const {
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(temp_))
      names += entry.path().filename().string() + " ";
    return names;
  }

  std::string temp_;
  PLATFORM_HWND gis_ = 0;
  // Declared before the function pointers so the library is loaded before their initializers look
  // up the symbols.
  platform::Library routewell_ = test_support::LoadProduct("libroutewell.so");
  decltype(&MP_GetMapRegionsInstalled) regions_ =
      routewell_.Find<decltype(MP_GetMapRegionsInstalled)>("MP_GetMapRegionsInstalled");
  decltype(&MP_Initialize) initialize_ = routewell_.Find<decltype(MP_Initialize)>("MP_Initialize");
  decltype(&MP_UnInitialize) uninitialize_ =
      routewell_.Find<decltype(MP_UnInitialize)>("MP_UnInitialize");
  decltype(&MP_SetCurrentMap) set_map_ =
      routewell_.Find<decltype(MP_SetCurrentMap)>("MP_SetCurrentMap");
  decltype(&MP_GetCurrentMap) get_map_ =
      routewell_.Find<decltype(MP_GetCurrentMap)>("MP_GetCurrentMap");
  decltype(&MP_ResetCurrentMap) reset_map_ =
      routewell_.Find<decltype(MP_ResetCurrentMap)>("MP_ResetCurrentMap");
};

TEST_F(EngineLifecycleTest, WithoutAnEngineNothingStartsAndNothingFails) {
  PutFile(std::string(kInstallData) + "\\USA_CD.mad");
  // Only a data file exists and no engine: starting and switching give 0, while a reset reports
  // success.
  EXPECT_EQ(initialize_(1, gis_), 0);
  EXPECT_EQ(get_map_(), 0);
  EXPECT_EQ(set_map_(1, gis_), 0);
  EXPECT_EQ(reset_map_(), 1);
  uninitialize_();
  EXPECT_FALSE(HostWindowExists());
}

TEST_F(EngineLifecycleTest, AnEngineLibraryThatDoesNotLoadStartsNothing) {
  Install("--version 17");
  // Points the engine's registered in-process server at a file that does not exist, so the engine
  // library cannot be loaded.
  test_support::ImportRegText(
      "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\CLSID\\{8F78D7FC-BAE4-46A4-A79A-"
      "052356AB3DD4}\\InprocServer32]\n@=\"C:\\\\missing\\\\mappoint.so\"\n");
  EXPECT_EQ(initialize_(1, gis_), 0);
  EXPECT_EQ(get_map_(), 0);
  uninitialize_();
  EXPECT_FALSE(HostWindowExists());
}

// The disc is in another CD-ROM drive than the installation names, in the installed folder
// layout or in its run layout: the engine finds its data where the library's check found it.
TEST_F(EngineLifecycleTest, StartsWithTheMapDataOnASecondCdRomDrive) {
  UseDrivesWithTwoCdRoms();
  for (const std::string moved_to :
       {"E:\\Maps\\USA_CD.mad", "E:\\MSMap\\PFiles\\MSMap\\Data\\USA_CD.mad"}) {
    // Reinstalled on each pass, so the data is back on D: before it is moved to this pass's place
    // on E:.
    Install("--version 17 --data-path 'D:\\Maps'");
    const std::string world =
        test_support::ReadFile(*platform::ToNativePath("D:\\Maps\\USA_CD.mad"));
    ASSERT_FALSE(world.empty());
    platform::DeleteFile("D:\\Maps\\USA_CD.mad");
    PutFile(moved_to, world);
    EXPECT_EQ(initialize_(1, gis_), 1) << moved_to;
    EXPECT_EQ(get_map_(), 1) << moved_to;
    uninitialize_();
    // Removed so that the next pass finds the data only where that pass moves it.
    platform::DeleteFile(moved_to);
  }
}

TEST_F(EngineLifecycleTest, StartsSwitchesAndStopsLeavingNoTemporaryFiles) {
  Install("--version 17");
  EXPECT_EQ(initialize_(1, gis_), 1);
  EXPECT_TRUE(HostWindowExists());
  EXPECT_EQ(get_map_(), 1);
  EXPECT_EQ(set_map_(2, gis_), 1);
  EXPECT_EQ(get_map_(), 2);
  // Only the low 16 bits of the region count.
  EXPECT_EQ(set_map_(0x10001, gis_), 1);
  // 0x10001 is 65537, whose low 16 bits are 1, so region 1 becomes current again.
  EXPECT_EQ(get_map_(), 1);
  EXPECT_EQ(reset_map_(), 1);
  EXPECT_EQ(get_map_(), 1);
  uninitialize_();
  EXPECT_FALSE(HostWindowExists());
  EXPECT_EQ(get_map_(), 0);
  // After the stop, none of the files the engine made are left in TEMP.
  EXPECT_EQ(TempFiles(), "");
}

TEST_F(EngineLifecycleTest, TheCurrentRegionIsKeptWithoutLookingAtTheDataAgain) {
  Install("--version 13");
  ASSERT_EQ(initialize_(1, gis_), 1);
  // The data is deleted after the start, so a successful switch to the same region with nothing
  // written to stderr shows that the data was not checked again.
  ASSERT_TRUE(platform::DeleteFile(std::string(kInstallData) + "\\USA_CD.mad"));
  testing::internal::CaptureStderr();
  EXPECT_EQ(set_map_(1, gis_), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(get_map_(), 1);
}

TEST_F(EngineLifecycleTest, MissingDataCancelledLeavesNoMap) {
  Install("--version 16");
  ASSERT_TRUE(platform::DeleteFile(std::string(kInstallData) + "\\EUR_CD.mad"));
  testing::internal::CaptureStderr();
  // Region 2's data is missing and the prompt is answered Cancel, so starting fails.
  EXPECT_EQ(initialize_(2, gis_), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "message box \"Cartocrate\": Unable to find network files. Please insert MapPoint "
            "Run Disk. [answered Cancel]\n");
  // The engine is there without a map until it is stopped.
  EXPECT_TRUE(HostWindowExists());
  EXPECT_EQ(get_map_(), 0);
  // The engine stays up without a map, so a switch to region 1, whose data is present, still
  // works.
  EXPECT_EQ(set_map_(1, gis_), 1);
  EXPECT_EQ(get_map_(), 1);
}

TEST_F(EngineLifecycleTest, AnotherRegionIsCheckedAsEuropeAndTheEnginesRefusalIsReported) {
  Install("--version 17");
  testing::internal::CaptureStderr();
  // Region 3 is neither 1 nor 2, yet its check uses the Europe data, which is installed here, so
  // the refusal comes from the engine.
  EXPECT_EQ(initialize_(3, gis_), 0);
  EXPECT_EQ(
      testing::internal::GetCapturedStderr(),
      "message box \"CartocrateMapInfo\": The map region 3 is not installed. [answered OK]\n");
  EXPECT_TRUE(HostWindowExists());
  EXPECT_EQ(get_map_(), 0);
  // No current region: a reset asks for the region it had, none, which is already current.
  testing::internal::CaptureStderr();
  EXPECT_EQ(reset_map_(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // Without the Europe data, region 3 is not even asked for.
  ASSERT_TRUE(platform::DeleteFile(std::string(kInstallData) + "\\EUR_CD.mad"));
  testing::internal::CaptureStderr();
  EXPECT_EQ(set_map_(3, gis_), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Please insert MapPoint Run Disk."),
            std::string::npos);
}

std::string ExportKey(const std::string& key) {
  std::string text;
  // Gives "(missing)" when the key cannot be exported, so the caller's find fails instead of
  // matching.
  return platform::registry::ExportRegKey(key, &text).ok ? text : "(missing)";
}

TEST_F(EngineLifecycleTest, AMissingToolbarIsRestoredWithTheRegistryEditor) {
  Install("--version 11 --hide-toolbar");
  ASSERT_EQ(initialize_(1, gis_), 1);
  const std::string layout =
      ExportKey("HKEY_CURRENT_USER\\Software\\Microsoft\\MapPoint\\11.0\\ToolBars-Bar5");
  // The start puts back the toolbar that the install hid, through the registry entries the editor
  // writes.
  EXPECT_NE(layout.find("\"MRUFloatYPos\"=dword:ffffffff"), std::string::npos) << layout;
  EXPECT_NE(ExportKey("HKEY_CURRENT_USER\\Software\\Microsoft\\MapPoint\\9.0\\ToolBars-Summary")
                .find("\"ScreenCY\"=dword:00000258"),
            std::string::npos);
  // The warm-up's web page leaves only its folder.
  EXPECT_EQ(TempFiles(), "mpmi_files ");
}

TEST_F(EngineLifecycleTest, TheToolbarIsRestoredFromATemporaryFolderWithABlank) {
  // A temporary folder whose path contains a space, replacing the one SetUp made.
  platform::SetEnvironmentValue("TEMP", "C:\\My Temp");
  std::filesystem::create_directories(*platform::ToNativePath("C:\\My Temp"));
  Install("--version 11 --hide-toolbar");
  ASSERT_EQ(initialize_(1, gis_), 1);
  EXPECT_NE(ExportKey("HKEY_CURRENT_USER\\Software\\Microsoft\\MapPoint\\11.0\\ToolBars-Bar5")
                .find("\"MRUFloatYPos\"=dword:ffffffff"),
            std::string::npos);
}

TEST_F(EngineLifecycleTest, TheToolbarIsResetAtMostTwicePerSwitch) {
  // A registry editor that only counts its runs: the toolbar never comes back.
  const std::string count = temp_ + "../runs.txt";
  const std::string editor =
      *platform::ToNativePath(platform::WindowsDirectory() + "\\regedit.exe");
  std::filesystem::create_directories(std::filesystem::path(editor).parent_path());
  // The fake editor appends its first argument to a file above the temporary folder, so each run
  // leaves one line.
  test_support::WriteFile(editor, "#!/bin/sh\necho \"$1\" >> " + count + "\n");
  std::filesystem::permissions(editor, std::filesystem::perms::owner_all);
  Install("--version 13 --hide-toolbar");
  ASSERT_EQ(initialize_(1, gis_), 1);
  // Two runs for the start; the switch below adds two more, four lines in all, since the toolbar
  // never comes back.
  EXPECT_EQ(test_support::ReadFile(count), "/s\n/s\n");
  ASSERT_EQ(set_map_(2, gis_), 1);
  EXPECT_EQ(test_support::ReadFile(count), "/s\n/s\n/s\n/s\n");
}

TEST_F(EngineLifecycleTest, TwoHundredStartsAndStopsKeepTheHeapFlat) {
  Install("--version 17");
  const auto cycle = [&] {
    ASSERT_EQ(initialize_(1, gis_), 1);
    ASSERT_EQ(set_map_(2, gis_), 1);
    uninitialize_();
  };
  // Warm-up cycles come first, so one-time allocations made by the first starts are not counted.
  for (int i = 0; i < 20; ++i)
    cycle();
  // uordblks is the number of bytes the allocator has handed out and not taken back.
  const size_t before = mallinfo2().uordblks;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 200; ++i)
    cycle();
  const auto per_cycle =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
      200;
  const size_t after = mallinfo2().uordblks;
  std::printf("%.1f ms per start, switch and stop; heap %zu -> %zu bytes\n", per_cycle, before,
              after);
  RecordProperty("ms_per_cycle", std::to_string(per_cycle));
  // Under AddressSanitizer the allocator is replaced, so the glibc counts do not reflect the
  // product's heap.
  if (!test_support::UnderAddressSanitizer()) {
    // 200 cycles may grow the heap by less than 64 KiB, about 330 bytes a cycle.
    EXPECT_LT(after, before + 64 * 1024) << before << " -> " << after;
  }
  EXPECT_EQ(TempFiles(), "");
}

// A program named like the engine's own process.
class EngineProcess {
 public:
  explicit EngineProcess(const std::string& folder) {
    const std::string program = folder + "MapPoint.exe";
    // A copy of sleep under the engine process's file name, running for 60 seconds, so the library
    // finds a process whose priority it can raise.
    std::filesystem::copy_file("/bin/sleep", program);
    const char* argv[] = {program.c_str(), "60", nullptr};
    posix_spawn(&pid_, program.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ);
  }
  ~EngineProcess() {
    // Killed and then reaped with waitpid, so no exited child is left behind.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  int pid() const { return pid_; }

 private:
  pid_t pid_ = 0;
};

TEST_F(EngineLifecycleTest, TheEngineProcessIsRaisedUnlessThePriorityIsKept) {
  // Only root may change a process's priority class here, so other users skip this test.
  if (geteuid() != 0)
    GTEST_SKIP() << "raising a priority needs the right to";
  const EngineProcess engine(test_support::ScratchDirectory());
  Install("--version 17");
  // With KeepProcessPriority set to "1" the start leaves the process's priority as it was; after
  // it is set to an empty string, the next start raises it to the high class.
  test_support::ImportRegText(
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quillmark\\CartocrateMapInfo\\System]\n"
      "\"KeepProcessPriority\"=\"1\"\n");
  const uint32_t before = platform::GetPriorityClass(engine.pid());
  ASSERT_EQ(initialize_(1, gis_), 1);
  EXPECT_EQ(platform::GetPriorityClass(engine.pid()), before);
  test_support::ImportRegText(
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quillmark\\CartocrateMapInfo\\System]\n"
      "\"KeepProcessPriority\"=\"\"\n");
  ASSERT_EQ(initialize_(1, gis_), 1);
  EXPECT_EQ(platform::GetPriorityClass(engine.pid()), platform::kHighPriorityClass);
}

}  // namespace
}  // namespace routewell_test
