/*
 * Sets up a running engine for the tests. The install program puts the engine and the fixture
 * worlds into the prefix. RunningEngineTest then makes a temporary folder and a hidden map window,
 * installs, lets the library read the installation and starts the engine on that window. TearDown
 * stops the engine before the window is destroyed. The helpers write test files through platform
 * paths converted to native ones, and TheRoutewellApp builds and initializes one application
 * object on first use.
 */
#include "tests/routewell/engine_host_fixture.h"

#include <filesystem>

#include "platform/base/environment.h"
#include "platform/base/paths.h"
#include "platform/base/prefix.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_styles.h"
#include "routewell/engine/engine_installation.h"
#include "routewell/engine/engine_lifecycle.h"
#include "routewell/routewell_app.h"
#include "tests/support/test_support.h"

namespace routewell_test {

void InstallEngine(const std::string& arguments) {
  const test_support::ProgramRun run =
      test_support::RunProgram("engine-install", "--fixtures " + arguments);
  ASSERT_EQ(run.exit_code, 0) << run.output;
}

void UseDrivesWithTwoCdRoms() {
  const std::string prefix = platform::PrefixDirectory();
  test_support::WriteFile(prefix + "/drives", "C fixed " + prefix + "/drive_c\nD cdrom " + prefix +
                                                  "/drive_d\nE cdrom " + prefix + "/drive_e\n");
}

void RunningEngineTest::SetUp() {
  temp_ = UseTemporaryFolder();
  gis_ = MakeGisMapWindow();
  // version() and more_install_arguments() are virtual, so a subclass chooses them; by default
  // this passes "--version 17 " with nothing after it.
  InstallEngine("--version " + std::to_string(version()) + " " + more_install_arguments());
  routewell::ReadEngineInstallation();
  ASSERT_TRUE(routewell::StartEngine(1, gis_));
}

void RunningEngineTest::TearDown() {
  // The engine is stopped while the window it was started on still exists.
  routewell::StopEngine();
  platform::ui::DestroyWindow(gis_);
}

PLATFORM_HWND MakeGisMapWindow() {
  platform::ui::WindowClass window_class;
  window_class.procedure = platform::ui::DefWindowProc;
  window_class.class_name = "GisMapWindow";
  platform::ui::RegisterClass(window_class);  // already registered by an earlier window: kept
  return platform::ui::CreateWindowEx(0, "GisMapWindow", "Map", platform::ui::kWsPopup, 0, 0, 640,
                                      480, 0, 0, nullptr);
}

std::string UseTemporaryFolder() {
  platform::SetEnvironmentValue("TEMP", "C:\\Temp");
  const std::string native = *platform::ToNativePath("C:\\Temp");
  std::filesystem::create_directories(native);
  return native + "/";
}

void PutFile(const std::string& platform_path, const std::string& content) {
  const std::filesystem::path native = *platform::ToNativePath(platform_path);
  std::filesystem::create_directories(native.parent_path());
  test_support::WriteFile(native.string(), content);
}

}  // namespace routewell_test

// The application object, which the library's module makes and starts; tests of the internals
// make and start their own.
CRoutewellApp& TheRoutewellApp() {
  static CRoutewellApp app;
  // A function-local static initializer runs once, so InitInstance is called only on the first
  // call, and its result is not checked.
  static const bool started = app.InitInstance();
  (void)started;
  return app;
}
