// The registry editor program: silent and reported imports, exports, and its failures.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_support.h"

namespace {

// The optional prefix lets a test run the program against a registry other than the default one,
// as the fresh-prefix import does.
test_support::ProgramRun RunRegedit(const std::string& arguments, const std::string& prefix = "") {
  return test_support::RunProgram("regedit", arguments, prefix);
}

// /s imports with no output at all, while a plain import prints a success report. /e - exports to
// standard output. The key path is accepted abbreviated and in any case, but is printed with its
// stored names, and each ancestor key is printed as an empty section.
TEST(RegeditTest, ImportsSilentlyOrWithAReportAndExportsWhatItImported) {
  const std::string dir = test_support::ScratchDirectory();
  test_support::WriteFile(dir + "machine.reg",
                          "REGEDIT4\n\n"
                          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark\\AerolithMapInfo\\System]\n"
                          "\"TerraServerHTTP\"=\"imagery.example\"\n"
                          "\"TerraServerHTTPPort\"=\"8080\"\n");
  EXPECT_EQ(RunRegedit("/s " + dir + "machine.reg").output, "");
  const test_support::ProgramRun reported = RunRegedit(dir + "machine.reg");
  EXPECT_EQ(reported.exit_code, 0);
  EXPECT_NE(reported.output.find("successfully entered into the registry"), std::string::npos);

  // The export ends every section with a blank line, including the last.
  const test_support::ProgramRun exported = RunRegedit("/e - 'HKLM\\software\\quillmark'");
  EXPECT_EQ(exported.exit_code, 0);
  EXPECT_EQ(exported.output,
            "REGEDIT4\n\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark]\n\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark\\AerolithMapInfo]\n\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark\\AerolithMapInfo\\System]\n"
            "\"TerraServerHTTP\"=\"imagery.example\"\n"
            "\"TerraServerHTTPPort\"=\"8080\"\n\n");

  // The exported file imports again into a fresh prefix unchanged.
  EXPECT_EQ(RunRegedit("/e " + dir + "all.reg").exit_code, 0);
  // Exporting the whole registry, importing it into an empty prefix and exporting again must give
  // the same text byte for byte.
  const std::string fresh = dir + "fresh-prefix";
  EXPECT_EQ(RunRegedit("/s " + dir + "all.reg", fresh).exit_code, 0);
  EXPECT_EQ(RunRegedit("/e -", fresh).output, test_support::ReadFile(dir + "all.reg"));
}

TEST(RegeditTest, AFaultyFileChangesNothingAndSaysWhere) {
  const std::string dir = test_support::ScratchDirectory();
  test_support::WriteFile(dir + "bad.reg",
                          "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\First]\n\"a\"=\"1\"\n"
                          "\"b\"=dword:nothex\n");
  const test_support::ProgramRun result = RunRegedit("/s " + dir + "bad.reg");
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.output.find("bad.reg, line 5"), std::string::npos) << result.output;
  EXPECT_NE(RunRegedit("/e - 'HKCU\\Software\\First'").exit_code, 0);

  // A file that cannot be read exits with 1, missing or wrong arguments exit with 2, and --help
  // exits with 0.
  EXPECT_EQ(RunRegedit("/s " + dir + "missing.reg").exit_code, 1);
  EXPECT_EQ(RunRegedit("").exit_code, 2);
  EXPECT_EQ(RunRegedit("/e").exit_code, 2);
  EXPECT_EQ(RunRegedit("--help").exit_code, 0);
}

}  // namespace
