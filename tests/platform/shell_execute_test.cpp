#include "platform/shell/shell_execute.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/base/paths.h"
#include "tests/support/test_support.h"

namespace {

// Waits a little for the background handler to write its record.
std::string AwaitFile(const std::string& path) {
  for (int i = 0; i < 200 && !std::filesystem::exists(path); ++i)
    usleep(10000);
  usleep(20000);
  return test_support::ReadFile(path);
}

TEST(ShellExecuteTest, OpensAddressesAndFilesWithTheRegisteredHandler) {
  const std::string dir = test_support::ScratchDirectory();
  test_support::ImportRegText(
      "REGEDIT4\n\n"
      "[HKEY_CLASSES_ROOT\\http\\shell\\open\\command]\n"
      "@=\"/bin/sh -c 'echo \\\"$0\\\" > " +
      dir +
      "web.txt' \\\"%1\\\"\"\n"
      "[HKEY_CLASSES_ROOT\\.tab]\n@=\"MapInfo.Table\"\n"
      "[HKEY_CLASSES_ROOT\\MapInfo.Table\\shell\\open\\command]\n"
      "@=\"/bin/sh -c 'echo \\\"$0\\\" > " +
      dir + "table.txt' %1\"\n");
  EXPECT_GT(platform::ShellExecute(0, "open", "http://www.quillmark.example/a b?x='1'", "", "", 1),
            32);
  EXPECT_EQ(AwaitFile(dir + "web.txt"), "http://www.quillmark.example/a b?x='1'\n");
  EXPECT_GT(platform::ShellExecute(0, "open", "/maps/usa.tab", "", "", 1), 32);
  EXPECT_EQ(AwaitFile(dir + "table.txt"), "/maps/usa.tab\n");
}

TEST(ShellExecuteTest, NothingRegisteredIsNoAssociation) {
  EXPECT_EQ(platform::ShellExecute(0, "open", "gopher://example", "", "", 1),
            platform::kShellNoAssociation);
  EXPECT_EQ(platform::ShellExecute(0, "open", "noextension", "", "", 1),
            platform::kShellNoAssociation);
  EXPECT_EQ(platform::ShellExecute(0, "open", "", "", "", 1), platform::kShellNoAssociation);
}

TEST(ShellExecuteTest, StartsProgramsFromTheWindowsDirectoryAndWaitsWhenAsked) {
  const std::string record = test_support::ScratchDirectory() + "arguments.txt";
  const std::string program =
      *platform::ToNativePath(platform::WindowsDirectory() + "\\lister.exe");
  std::filesystem::create_directories(std::filesystem::path(program).parent_path());
  test_support::WriteFile(program,
                          "#!/bin/sh\nfor a; do printf '[%s]\\n' \"$a\"; done > " + record + "\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);

  EXPECT_GT(platform::ShellExecuteAndWait(0, "open", "lister.exe",
                                          "/s  \"C:\\My Maps\\a.reg\" $HOME;x", 10000),
            32);
  EXPECT_EQ(test_support::ReadFile(record), "[/s]\n[C:\\My Maps\\a.reg]\n[$HOME;x]\n");
  EXPECT_GT(platform::ShellExecute(0, "open", "lister.exe", "again", "", 1), 32);
  for (int i = 0; i < 200 && test_support::ReadFile(record) != "[again]\n"; ++i)
    usleep(10000);
  EXPECT_EQ(test_support::ReadFile(record), "[again]\n");
  EXPECT_EQ(platform::ShellExecuteAndWait(0, "open", "missing.exe", "", 1000),
            platform::kShellFileNotFound);
}

}  // namespace
