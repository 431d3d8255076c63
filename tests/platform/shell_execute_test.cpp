/*
 * Checks how Windows-style program paths are started on the host. Command lines are split the way
 * Windows programs read them. Programs are looked up under HKEY_CLASSES_ROOT by address scheme or
 * file extension, and each argument reaches the program as one word. Small shell scripts, written
 * at the host paths that the Windows names map to, print every argument they receive into a record
 * file that the tests read back. A result above 32 means success; failures return
 * kShellFileNotFound or kShellNoAssociation.
 */
#include "platform/shell/shell_execute.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/base/paths.h"
#include "platform/shell/command_line.h"
#include "tests/support/test_support.h"

namespace {

// Writes a program at a platform path that records its arguments, one "[argument]" a line, in
// 'record' (written whole, then renamed into place).
void MakeRecorder(const std::string& platform_path, const std::string& record) {
  // ToNativePath maps the Windows-style name to a host path, so the platform finds the script
  // under its Windows name.
  const std::string program = *platform::ToNativePath(platform_path);
  std::filesystem::create_directories(std::filesystem::path(program).parent_path());
  // The output goes to a .part file, and mv moves it into place only once it is complete, so a
  // reader waiting for the file to exist never sees half of it.
  test_support::WriteFile(program, "#!/bin/sh\nfor a; do printf '[%s]\\n' \"$a\"; done > " +
                                       record + ".part && mv " + record + ".part " + record + "\n");
  // owner_all includes the execute bit, without which the script could not be started.
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
}

// Waits a little for a background program to write its record, and takes it away.
std::string AwaitRecord(const std::string& path) {
  for (int i = 0; i < 300 && !std::filesystem::exists(path); ++i)
    usleep(10000);
  const std::string record = test_support::ReadFile(path);
  // Removing the record makes the next AwaitRecord wait for a new one rather than reread this one.
  std::filesystem::remove(path);
  return record;
}

TEST(CommandLineTest, SplitsAsWindowsProgramsReadTheirCommandLine) {
  const struct {
    std::string line;
    std::vector<std::string> arguments;
  } cases[] = {
      {"/s  \"C:\\My Maps\\a.reg\" $HOME;x", {"/s", "C:\\My Maps\\a.reg", "$HOME;x"}},
      {"a\\\\b \\\"c\\\" d\\\\\\\"e", {"a\\\\b", "\"c\"", "d\\\"e"}},
      {"\"x\\\\\" y", {"x\\", "y"}},
      {"\"say \"\"hi\"\"\" \"\" '$(touch x)'", {"say \"hi\"", "", "'$(touch", "x)'"}},
      {" \t ", {}},
  };
  // Backslashes are literal unless a quote follows them. Three backslashes and a quote give one
  // backslash and a literal quote, so d\\\"e becomes d\"e; two backslashes and a quote give one
  // backslash and close the quote. A doubled quote inside quotes gives one quote, "" gives an
  // empty argument, single quotes and $ are plain characters, and a blank line gives no arguments.
  for (const auto& c : cases)
    EXPECT_EQ(platform::SplitArguments(c.line), c.arguments) << c.line;

  // The program name follows its own rule: a backslash before its closing quote stays in the name,
  // and the quote still ends it.
  const platform::CommandLine quoted =
      platform::SplitCommandLine("\"C:\\Program Files\\b\\\" \"%1\" -x");
  EXPECT_EQ(quoted.program, "C:\\Program Files\\b\\");
  EXPECT_EQ(quoted.arguments, (std::vector<std::string>{"%1", "-x"}));
  const platform::CommandLine bare = platform::SplitCommandLine("C:\\b\\browser.exe %1");
  EXPECT_EQ(bare.program, "C:\\b\\browser.exe");
  EXPECT_EQ(bare.arguments, (std::vector<std::string>{"%1"}));
}

TEST(ShellExecuteTest, OpensAddressesAndFilesWithTheRegisteredWindowsProgram) {
  const std::string record = test_support::ScratchDirectory() + "record.txt";
  MakeRecorder("C:\\Tools\\browser.exe", record);
  // The http command quotes %1 but the .tab command leaves it bare, yet the path containing a
  // space must still arrive as one argument.
  test_support::ImportRegText(
      "REGEDIT4\n\n"
      "[HKEY_CLASSES_ROOT\\http\\shell\\open\\command]\n"
      "@=\"\\\"C:\\\\Tools\\\\browser.exe\\\" \\\"%1\\\"\"\n"
      "[HKEY_CLASSES_ROOT\\.tab]\n@=\"MapInfo.Table\"\n"
      "[HKEY_CLASSES_ROOT\\MapInfo.Table\\shell\\open\\command]\n"
      "@=\"C:\\\\Tools\\\\browser.exe -table %1\"\n");
  // Spaces, quotes, $(...) and backticks in the address come back as one unchanged argument, so no
  // shell interpreted them.
  const std::string address = "http://www.quillmark.example/a b?x='1'&y=$(touch x);`id`";
  EXPECT_GT(platform::ShellExecute(0, "open", address, "", "", 1), 32);
  EXPECT_EQ(AwaitRecord(record), "[" + address + "]\n");
  EXPECT_GT(platform::ShellExecute(0, "open", "C:\\My Maps\\usa.tab", "", "", 1), 32);
  EXPECT_EQ(AwaitRecord(record), "[-table]\n[C:\\My Maps\\usa.tab]\n");
}

TEST(ShellExecuteTest, AProgramThatCannotStartIsAFailure) {
  test_support::ImportRegText(
      "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\http\\shell\\open\\command]\n"
      "@=\"\\\"C:\\\\Tools\\\\missing.exe\\\" \\\"%1\\\"\"\n");
  EXPECT_EQ(platform::ShellExecute(0, "open", "http://www.quillmark.example/", "", "", 1),
            platform::kShellFileNotFound);
  // There and executable, but no program the system can start.
  const std::string text = *platform::ToNativePath("C:\\Tools\\missing.exe");
  std::filesystem::create_directories(std::filesystem::path(text).parent_path());
  // A text file with the execute bit set cannot be started either, and that also counts as file
  // not found.
  test_support::WriteFile(text, "text");
  std::filesystem::permissions(text, std::filesystem::perms::owner_all);
  EXPECT_EQ(platform::ShellExecute(0, "open", "http://www.quillmark.example/", "", "", 1),
            platform::kShellFileNotFound);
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
  MakeRecorder(platform::WindowsDirectory() + "\\lister.exe", record);

  // A name with no folder is found in the Windows directory. Because the call waits, the record is
  // complete on return and is read without polling.
  EXPECT_GT(platform::ShellExecuteAndWait(0, "open", "lister.exe",
                                          "/s  \"C:\\My Maps\\a.reg\" $HOME;x", 10000),
            32);
  EXPECT_EQ(test_support::ReadFile(record), "[/s]\n[C:\\My Maps\\a.reg]\n[$HOME;x]\n");
  EXPECT_GT(platform::ShellExecute(0, "open", "lister.exe", "again", "", 1), 32);
  // ShellExecute returns without waiting, so this polls up to 200 times 10 ms until mv replaces
  // the record.
  for (int i = 0; i < 200 && test_support::ReadFile(record) != "[again]\n"; ++i)
    usleep(10000);
  EXPECT_EQ(test_support::ReadFile(record), "[again]\n");
  EXPECT_EQ(platform::ShellExecuteAndWait(0, "open", "missing.exe", "", 1000),
            platform::kShellFileNotFound);
}

// With programs registered to start through "%1" %*, as on the original, parameters still reach
// the program word by word and nothing in them runs.
TEST(ShellExecuteTest, ParametersOfARegisteredProgramAreNeverRunByAShell) {
  const std::string scratch = test_support::ScratchDirectory();
  const std::string record = scratch + "arguments.txt";
  MakeRecorder(platform::WindowsDirectory() + "\\lister.exe", record);
  test_support::ImportRegText(
      "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\.exe]\n@=\"exefile\"\n"
      "[HKEY_CLASSES_ROOT\\exefile\\shell\\open\\command]\n@=\"\\\"%1\\\" %*\"\n");
  const std::string planted = scratch + "planted";
  const std::string parameters = "/s \"C:\\T $(touch " + planted + ")`touch " + planted +
                                 "`\\tbarreset.reg\" ;touch " + planted;
  // %* receives the parameters, split by the Windows rules: the quoted part stays one argument,
  // while ;touch and the path become two plain words.
  EXPECT_GT(platform::ShellExecuteAndWait(0, "open", "lister.exe", parameters, 10000), 32);
  EXPECT_EQ(test_support::ReadFile(record), "[/s]\n[C:\\T $(touch " + planted + ")`touch " +
                                                planted + "`\\tbarreset.reg]\n[;touch]\n[" +
                                                planted + "]\n");
  // Had any of $(...), the backticks or ; been run by a shell, the planted file would now exist.
  EXPECT_FALSE(std::filesystem::exists(planted));
}

}  // namespace
