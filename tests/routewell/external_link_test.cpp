// Links to the map's area in web maps and the browser that opens them.
#include "routewell/rendering/external_link.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/base/paths.h"
#include "tests/support/test_support.h"

namespace routewell_test {
namespace {

TEST(WebMapZoomTest, TheClosestGroundResolutionWins) {
  EXPECT_EQ(routewell::LiveSearchLevel(0, 1.0), 17);
  EXPECT_EQ(routewell::LiveSearchLevel(45, 10.0), 14);
  EXPECT_EQ(routewell::LiveSearchLevel(45, 1e12), 19) << "nothing near";
  EXPECT_EQ(routewell::YahooMagnification(45, 10.0, 0), 4);
  // At the equator every candidate is 0: the first, the largest magnification, wins.
  EXPECT_EQ(routewell::YahooMagnification(0, 10.0, 0), 16);
  EXPECT_EQ(routewell::YahooMagnification(-30, 10.0, 0), 1);
  EXPECT_EQ(routewell::YahooMagnification(45, 1e12, 7), 7) << "nothing near: the last argument";
}

TEST(WebMapUrlTest, EachServiceGetsItsAddressWithSixDecimals) {
  const struct {
    int16_t type;
    routewell::WebMapView view;
    std::string url;
  } cases[] = {
      {0,
       {45, -122.5, 10, 0, 1},
       "http://maps.live.com/default.aspx?cp=45.000000%7C-122.500000&style=h&lvl=14&v=1"},
      {0,
       {0, 8.1234567, 1, 0, 0},
       "http://maps.live.com/default.aspx?cp=0.000000%7C8.123457&style=r&lvl=17&v=1"},
      {1,
       {45, -122.5, 10, 0, 0},
       "http://maps.yahoo.com/beta/index.php#maxp=search&mvt=m&trf=0&lon=-122.500000"
       "&lat=45.000000&mag=4"},
      {1,
       {-30, 151.25, 10, 0, 1},
       "http://maps.yahoo.com/beta/index.php#maxp=search&mvt=s&trf=0&lon=151.250000"
       "&lat=-30.000000&mag=1"},
      {2,
       {45, -122.5, 0.25, 0.125, 0},
       "http://maps.google.com/maps?hl=en&q=&ie=UTF8&om=1&ll=45.000000,-122.500000"
       "&spn=0.125000,0.250000&t="},
      {2,
       {45, -122.5, 0.25, 0.125, 1},
       "http://maps.google.com/maps?hl=en&q=&ie=UTF8&om=1&ll=45.000000,-122.500000"
       "&spn=0.125000,0.250000&t=k"},
      {3, {45, -122.5, 10, 0, 1}, ""},
      {-1, {45, -122.5, 10, 0, 1}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(routewell::WebMapUrl(c.type, c.view), c.url) << c.type;
}

TEST(BrowserProgramTest, TheProgramIsTakenFromTheRegisteredCommand) {
  const struct {
    std::string command;
    std::string program;
  } cases[] = {
      {"C:\\Browser\\browser.exe %1", "C:\\Browser\\browser.exe"},
      {"C:\\Program Files\\Browser\\browser.exe -url %1",
       "C:\\Program Files\\Browser\\browser.exe"},
      {"\"C:\\Program Files\\Browser\\browser.exe\"", "C:\\Program Files\\Browser\\browser.exe"},
      {"\"C:\\Browser\\browser.exe\" \"%1\"", "C:\\Browser\\browser.exe\" \"%1"},
      {"\"C:\\Browser\\browser.exe -url %1", "\"C:\\Browser\\browser.exe -url %1"},
      {"browser %1", "browser %1"},
      {"/usr/bin/browser \"%1\"", "/usr/bin/browser \"%1\""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(routewell::BrowserProgramOf(c.command), c.program) << c.command;
}

// Waits a little for the background program to write its record.
std::string AwaitRecord(const std::string& path) {
  for (int i = 0; i < 300 && !std::filesystem::exists(path); ++i)
    usleep(10000);
  usleep(20000);
  return test_support::ReadFile(path);
}

TEST(BrowserProgramTest, TheBrowserGetsTheAddressElseTheSystemHandlerOpensIt) {
  const std::string record = test_support::ScratchDirectory() + "browser.txt";
  const std::string program = *platform::ToNativePath("C:\\Browser\\browser.exe");
  std::filesystem::create_directories(std::filesystem::path(program).parent_path());
  test_support::WriteFile(program, "#!/bin/sh\nfor a; do printf '[%s]\\n' \"$a\"; done > " +
                                       record + ".part && mv " + record + ".part " + record + "\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  const std::string url = "http://maps.yahoo.com/beta/index.php#maxp=search&mvt=m&lat=1.0";

  test_support::ImportRegText(
      "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\http\\shell\\open\\command]\n"
      "@=\"C:\\\\Browser\\\\browser.exe %1\"\n");
  routewell::OpenInBrowser(url);
  EXPECT_EQ(AwaitRecord(record), "[" + url + "]\n");
  std::filesystem::remove(record);

  // A command that quotes its program and its placeholder: the text between the first and the
  // last quote is no program, so the system's handler of web addresses, that same command with
  // the address in place of %1, opens it with the program on drive C:.
  test_support::ImportRegText(
      "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\http\\shell\\open\\command]\n"
      "@=\"\\\"C:\\\\Browser\\\\browser.exe\\\" \\\"%1\\\"\"\n");
  routewell::OpenInBrowser(url);
  EXPECT_EQ(AwaitRecord(record), "[" + url + "]\n");
}

}  // namespace
}  // namespace routewell_test
