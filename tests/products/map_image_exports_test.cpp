// Routewell's map image, places and web map exports as a host calls them: a street map through
// the product library, and clear results for what a C caller may pass without an engine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/base/environment.h"
#include "platform/base/paths.h"
#include "routewell.h"
#include "tests/support/test_support.h"

namespace {

// Each test loads the route product library anew, and Export resolves a symbol by name, typed from
// the header's declaration through decltype, so a wrong signature fails to compile rather than at
// the call.
class MapImageExportsTest : public testing::Test {
 protected:
  template <typename Function>
  Function* Export(const char* name) {
    auto* function = routewell_.Find<Function>(name);
    // A missing export is recorded as a failure carrying its name, and the test goes on with the
    // null result.
    EXPECT_NE(function, nullptr) << name;
    return function;
  }

  platform::Library routewell_ = test_support::LoadProduct("libroutewell.so");
};

// No engine is started here, so every call below exercises the no-engine path of each export.
TEST_F(MapImageExportsTest, WithoutAnEngineEveryExportGivesZeroAndTouchesNothing) {
  double longitudes[7] = {}, latitudes[7] = {};
  int32_t width = 100, height = 100;
  // Each output starts at a value the export would not write (5 or -1), so any write shows in the
  // checks that follow.
  double target = 5, final_width = -1, longitude = -1, latitude = -1;
  EXPECT_EQ(Export<decltype(MP_GetMap2)>("MP_GetMap2")(
                0, 0, 1, 1, 0, "out.gif", longitudes, latitudes, &width, &height, 0, 0, &target, 0),
            0);
  EXPECT_EQ(target, 5);
  // The same call with every pointer null must still return 0 without touching memory.
  EXPECT_EQ(Export<decltype(MP_GetMap2)>("MP_GetMap2")(0, 0, 1, 1, 0, nullptr, nullptr, nullptr,
                                                       nullptr, nullptr, 0, 0, nullptr, 0),
            0);
  EXPECT_EQ(Export<decltype(MP_SetMapBoundingBox)>("MP_SetMapBoundingBox")(0, 0, 1, 1), 0);
  // These exports return nothing; the test only requires that calling them without an engine does
  // not crash.
  Export<decltype(MP_SetSizeOfMap)>("MP_SetSizeOfMap")(100, 100);
  Export<decltype(MP_SetFontAndStyle)>("MP_SetFontAndStyle")(1, 1);
  EXPECT_EQ(Export<decltype(MP_GenerateMapImage)>("MP_GenerateMapImage")(0, 0, 0, 5), 0);
  EXPECT_EQ(Export<decltype(MP_GetMapImage)>("MP_GetMapImage")("out.gif", &final_width), 0);
  EXPECT_EQ(final_width, -1);
  EXPECT_EQ(Export<decltype(MP_GetMapImage)>("MP_GetMapImage")(nullptr, nullptr), 0);
  EXPECT_EQ(
      Export<decltype(MP_GetMapControlPoint)>("MP_GetMapControlPoint")(0, 0, &longitude, &latitude),
      0);
  EXPECT_EQ(longitude, -1);
  EXPECT_EQ(
      Export<decltype(MP_GetMapControlPoint)>("MP_GetMapControlPoint")(0, 0, nullptr, nullptr), 0);
  EXPECT_EQ(Export<decltype(MP_ShowHidePlacesDialog)>("MP_ShowHidePlacesDialog")(0), 0);
}

// The type 0x10002 has 2 as its low 16 bits, and the expected link ends in t=k. The spans are
// passed as 0.07, 0.05 but appear in spn as latitude first (0.05,0.07), each value printed with
// six decimals.
TEST_F(MapImageExportsTest, TheWebMapLinkTakesTheLowHalfOfTheTypeAndOpensTheBrowser) {
  const std::string record = test_support::ScratchDirectory() + "browser.txt";
  // The browser lives at the native form of a Windows path, the same path that the registry
  // command below names.
  const std::string program = *platform::ToNativePath("C:\\Browser\\browser.exe");
  std::filesystem::create_directories(std::filesystem::path(program).parent_path());
  // The script writes its first argument to a .part file and then renames it, so the poll below
  // never reads a half-written record.
  test_support::WriteFile(program, "#!/bin/sh\nprintf '%s' \"$1\" > " + record + ".part && mv " +
                                       record + ".part " + record + "\n");
  // owner_all includes the execute bit, which the launch needs.
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  // The http open command holds %1, which is replaced by the link when the browser is started.
  test_support::ImportRegText(
      "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\http\\shell\\open\\command]\n"
      "@=\"C:\\\\Browser\\\\browser.exe %1\"\n");

  Export<decltype(MP_ShowMapExternalLink)>("MP_ShowMapExternalLink")(0x10002, 47.6, -122.33, 0.07,
                                                                     0.05, 1);
  // The export does not wait for the browser, so the test polls for up to 300 × 10 ms = 3 s.
  for (int i = 0; i < 300 && !std::filesystem::exists(record); ++i)
    usleep(10000);
  EXPECT_EQ(test_support::ReadFile(record),
            "http://maps.google.com/maps?hl=en&q=&ie=UTF8&om=1&ll=47.600000,-122.330000"
            "&spn=0.050000,0.070000&t=k");
}

}  // namespace
