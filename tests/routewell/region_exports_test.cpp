// The installed regions and the engine version, through the loaded library.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/files.h"
#include "routewell.h"
#include "tests/routewell/engine_host_fixture.h"
#include "tests/support/test_support.h"

namespace routewell_test {
namespace {

class RegionExportsTest : public testing::Test {
 protected:
  // The regions installed as the library sees them, and the version it reports afterwards.
  std::string Regions() {
    // Both counts are seeded with 7 so that one the library fails to write would show up. The
    // result joins the digits, so "10 v13" means North America 1, Europe 0 and version 13.
    int16_t north_america = 7;
    int16_t europe = 7;
    regions_(0, &north_america, &europe);
    return std::to_string(north_america) + std::to_string(europe) + " v" +
           std::to_string(version_());
  }

  // The library is loaded before the Find calls, which depend on it, because members are
  // initialized in declaration order.
  platform::Library routewell_ = test_support::LoadProduct("libroutewell.so");
  decltype(&MP_GetMapRegionsInstalled) regions_ =
      routewell_.Find<decltype(MP_GetMapRegionsInstalled)>("MP_GetMapRegionsInstalled");
  decltype(&MP_GetCurrentMapPointVersion) version_ =
      routewell_.Find<decltype(MP_GetCurrentMapPointVersion)>("MP_GetCurrentMapPointVersion");
};

TEST_F(RegionExportsTest, WithoutAnEngineNoRegionIsInstalledAndTheVersionIs9) {
  // With no engine installed, both counts are 0 and the version reported is 9.
  EXPECT_EQ(version_(), 9);
  EXPECT_EQ(Regions(), "00 v9");
}

TEST_F(RegionExportsTest, EachVersionFindsItsOwnRegionLibraries) {
  // With the --no-eur flag Europe reads 0, while the other versions find both regions.
  InstallEngine("--version 13 --no-eur");
  EXPECT_EQ(Regions(), "10 v13");
  for (const int version : {11, 13, 16, 17}) {
    InstallEngine("--version " + std::to_string(version));
    EXPECT_EQ(Regions(), "11 v" + std::to_string(version));
  }
}

TEST_F(RegionExportsTest, Version11DependsOnTheLibrariesNumbered10) {
  InstallEngine("--version 11");
  // With the library numbered 10 removed, North America reads 0 even though a library numbered 11
  // is present; Europe still reads 1.
  ASSERT_TRUE(platform::DeleteFile(std::string(kInstallTo) + "\\MSM10USA.dll"));
  PutFile(std::string(kInstallTo) + "\\MSM11USA.dll");
  EXPECT_EQ(Regions(), "01 v11");
}

TEST_F(RegionExportsTest, AnUnknownProgramIdentifierCountsAsVersion9) {
  InstallEngine("--version 17");
  // The registry now names a program identifier whose version the library does not know, so it
  // falls back to 9 and finds no regions.
  test_support::ImportRegText(
      "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\CLSID\\{8F78D7FC-BAE4-46A4-A79A-052356AB3DD4}\\ProgID]\n"
      "@=\"MapPoint.Control.18\"\n");
  // Version 9 has no installation keys here.
  EXPECT_EQ(Regions(), "00 v9");
}

}  // namespace
}  // namespace routewell_test
