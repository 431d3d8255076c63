// A host process that exits without shutting the libraries down: nothing may crash at exit,
// whatever order the process ends its module-wide objects in.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/base/prefix.h"
#include "tests/support/test_support.h"

namespace {

TEST(ExitWithoutShutdownTest, AHostThatLeavesEverythingRunningExitsCleanly) {
  const test_support::ProgramRun install = test_support::RunProgram("engine-install", "");
  ASSERT_EQ(install.exit_code, 0) << install.output;
  test_support::ImportRegText(
      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark\\AerolithMapInfo\\Premium]\n"
      "\"AccountID\"=\"ACCOUNT-1\"\n");
  const std::string snapshots = test_support::ScratchDirectory();
  // glibc's own heap checks where the build has no sanitizer of its own.
  const char* const kMallocDebug = "/usr/lib/x86_64-linux-gnu/libc_malloc_debug.so.0";
  const std::string heap_checks =
      !test_support::UnderAddressSanitizer() && std::filesystem::exists(kMallocDebug)
          ? std::string("LD_PRELOAD=") + kMallocDebug + " MALLOC_CHECK_=3 "
          : "";
  const std::string command = "PLATFORM_PREFIX='" + platform::PrefixDirectory() +
                              "' PLATFORM_UI_SNAPSHOTS='" + snapshots + "' " + heap_checks +
                              EXITING_HOST " '" PRODUCT_LIBRARY_DIR "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (const size_t got = fread(buffer, 1, sizeof buffer, pipe))
    output.append(buffer, got);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  EXPECT_NE(output.find("left without shutdown; worker waiting\n"), std::string::npos) << output;
  for (const char* fault : {"free()", "AddressSanitizer", "runtime error", "LeakSanitizer"})
    EXPECT_EQ(output.find(fault), std::string::npos) << output;
  // The places dialog ran and drew itself.
  EXPECT_FALSE(std::filesystem::is_empty(snapshots));
}

}  // namespace
