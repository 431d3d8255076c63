// The host program's smoke run loads the libraries and shows what they read.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_support.h"

namespace {

test_support::ProgramRun RunGishost(const std::string& arguments) {
  return test_support::RunProgram("gishost", arguments);
}

TEST(GishostTest, SmokeRunShowsSettingsAndDistances) {
  test_support::ImportRegText(
      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark\\AerolithMapInfo\\System]\n"
      "\"TerraServerHTTP\"=\"imagery.example\"\n");
  const test_support::ProgramRun first = RunGishost("");
  ASSERT_EQ(first.exit_code, 0) << first.output;
  EXPECT_NE(first.output.find("TerraServerHTTP      \"imagery.example\""), std::string::npos)
      << first.output;
  EXPECT_NE(first.output.find("was (not set)"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("Skyplate 3939071.2 m"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("GIS windows: frame \"MapInfo Professional\" with the menu bar "
                              "&File, &Edit, &Map, &Window, &Help; MDI client"),
            std::string::npos)
      << first.output;
  EXPECT_NE(first.output.find("MP_GetMapInfoClientWindowSize: height "), std::string::npos)
      << first.output;
  EXPECT_EQ(first.output.find("height -1"), std::string::npos) << first.output;
  const test_support::ProgramRun second = RunGishost("smoke");
  EXPECT_EQ(second.output.find("was (not set)"), std::string::npos) << second.output;
}

TEST(GishostTest, UnknownCommandsAreUsageErrors) {
  EXPECT_EQ(RunGishost("frobnicate").exit_code, 2);
  const test_support::ProgramRun help = RunGishost("--help");
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.output.find("usage: gishost"), std::string::npos);
}

}  // namespace
