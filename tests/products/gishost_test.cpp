// The host program's smoke run loads the libraries and shows what they read.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/base/prefix.h"
#include "tests/support/test_support.h"

namespace {

struct RunResult {
  int exit_code;
  std::string output;
};

RunResult RunGishost(const std::string& arguments) {
  const std::string command = "PLATFORM_PREFIX='" + platform::PrefixDirectory() + "' " +
                              test_support::BuildProgram("gishost") + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[512];
  while (size_t got = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
  const int status = pclose(pipe);
  return {WEXITSTATUS(status), output};
}

TEST(GishostTest, SmokeRunShowsSettingsAndDistances) {
  test_support::ImportRegText(
      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark\\AerolithMapInfo\\System]\n"
      "\"TerraServerHTTP\"=\"imagery.example\"\n");
  const RunResult first = RunGishost("");
  ASSERT_EQ(first.exit_code, 0) << first.output;
  EXPECT_NE(first.output.find("TerraServerHTTP      \"imagery.example\""), std::string::npos)
      << first.output;
  EXPECT_NE(first.output.find("was (not set)"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("Skyplate 3939071.2 m"), std::string::npos) << first.output;
  const RunResult second = RunGishost("smoke");
  EXPECT_EQ(second.output.find("was (not set)"), std::string::npos) << second.output;
}

TEST(GishostTest, UnknownCommandsAreUsageErrors) {
  EXPECT_EQ(RunGishost("frobnicate").exit_code, 2);
  const RunResult help = RunGishost("--help");
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.output.find("usage: gishost"), std::string::npos);
}

}  // namespace
