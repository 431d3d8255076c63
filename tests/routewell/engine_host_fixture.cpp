#include "tests/routewell/engine_host_fixture.h"

#include <filesystem>

#include "platform/base/paths.h"
#include "platform/base/prefix.h"
#include "routewell/routewell_app.h"
#include "tests/support/test_support.h"

namespace routewell_test {

void InstallEngine(const std::string& arguments) {
  const test_support::ProgramRun run = test_support::RunProgram("engine-install", arguments);
  ASSERT_EQ(run.exit_code, 0) << run.output;
}

void UseDrivesWithTwoCdRoms() {
  const std::string prefix = platform::PrefixDirectory();
  test_support::WriteFile(prefix + "/drives", "C fixed " + prefix + "/drive_c\nD cdrom " + prefix +
                                                  "/drive_d\nE cdrom " + prefix + "/drive_e\n");
}

void PutFile(const std::string& platform_path, const std::string& content) {
  const std::filesystem::path native = *platform::ToNativePath(platform_path);
  std::filesystem::create_directories(native.parent_path());
  test_support::WriteFile(native.string(), content);
}

}  // namespace routewell_test

// The application object, which the library's module makes; tests of the internals make their
// own.
CRoutewellApp& TheRoutewellApp() {
  static CRoutewellApp app;
  return app;
}
