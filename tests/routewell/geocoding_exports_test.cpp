// The geocoding exports through the loaded library: what they write for a C caller, and what
// null, oversized or out-of-range arguments and a missing engine give.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_styles.h"
#include "routewell.h"
#include "tests/routewell/engine_host_fixture.h"
#include "tests/support/test_support.h"

namespace routewell_test {
namespace {

// Declares a member named after the export plus a trailing underscore, typed as a pointer to the
// export's declared function and found by name in the loaded library. It reads routewell_ while
// initialising, so it only works for members declared after routewell_.
#define ROUTEWELL_EXPORT(name) decltype(&name) name##_ = routewell_.Find<decltype(name)>(#name)

// Each test gets a fresh temporary folder and a GIS map window; only tests that call StartEngine
// have a running engine.
class GeocodingExportsTest : public testing::Test {
 protected:
  void SetUp() override {
    UseTemporaryFolder();
    gis_ = MakeGisMapWindow();
  }
  // MP_UnInitialize runs whether or not StartEngine was called. The window is destroyed only after
  // it, since the engine was initialised against that window.
  void TearDown() override {
    MP_UnInitialize_();
    platform::ui::DestroyWindow(gis_);
  }
  // Installs version 17, queries the installed regions and initialises region 1 against the GIS
  // window. The two region values are not checked. An ASSERT inside this helper only returns from
  // the helper, so a failed start does not by itself stop the calling test.
  void StartEngine() {
    InstallEngine("--version 17");
    int16_t north_america = 0;
    int16_t europe = 0;
    MP_GetMapRegionsInstalled_(0, &north_america, &europe);
    ASSERT_EQ(MP_Initialize_(1, gis_), 1);
  }

  PLATFORM_HWND gis_ = 0;
  // Must stay declared before every ROUTEWELL_EXPORT member, because members are initialised in
  // declaration order and each lookup reads this library.
  platform::Library routewell_ = test_support::LoadProduct("libroutewell.so");
  ROUTEWELL_EXPORT(MP_GetMapRegionsInstalled);
  ROUTEWELL_EXPORT(MP_Initialize);
  ROUTEWELL_EXPORT(MP_UnInitialize);
  ROUTEWELL_EXPORT(MP_GeocodeAddress);
  ROUTEWELL_EXPORT(MP_FindLocation);
  ROUTEWELL_EXPORT(MP_InsertFoundLocation);
  ROUTEWELL_EXPORT(MP_ClearLocation);
  ROUTEWELL_EXPORT(MP_ShowLocation);
  ROUTEWELL_EXPORT(MP_ReverseGeocode);
  ROUTEWELL_EXPORT(MP_InitOffRoadReverseGeocode);
  ROUTEWELL_EXPORT(MP_GetOffRoadReverseGeocode);
};

TEST_F(GeocodingExportsTest, WithoutAnEngineEveryExportFailsQuietly) {
  // Outputs start at sentinel values, so a write by any failing export shows in the checks at the
  // end.
  double x = 7, y = 7;
  char name[64] = "kept";
  // Stderr is captured across every call, so a message box printed by any of them makes the final
  // check fail.
  testing::internal::CaptureStderr();
  EXPECT_EQ(
      MP_GeocodeAddress_(nullptr, nullptr, nullptr, nullptr, nullptr, 0, &x, &y, 1, 1, 1, nullptr),
      0);
  EXPECT_EQ(MP_FindLocation_(0, &x, &y, name, "Harbor Grill"), 0);
  EXPECT_EQ(MP_InsertFoundLocation_(47.6, -122.34, "Here"), 0);
  EXPECT_EQ(MP_ClearLocation_(), 1);
  MP_ShowLocation_();
  const double longitude = -122.342, latitude = 47.6;
  EXPECT_EQ(MP_ReverseGeocode_(&longitude, &latitude, name), 0);
  // The off-road initialisation reports failure as -1, where the other exports use 0.
  EXPECT_EQ(MP_InitOffRoadReverseGeocode_(&longitude, &latitude), -1);
  EXPECT_EQ(MP_GetOffRoadReverseGeocode_(name), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // nobody was asked anything
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 7);
  EXPECT_STREQ(name, "kept");
}

TEST_F(GeocodingExportsTest, ResultsReachTheCallersBuffersAndVariables) {
  StartEngine();
  double x = 0, y = 0;
  EXPECT_EQ(MP_GeocodeAddress_("151 Main St", "Alder Creek", "", "Washington", "98101", 1, &x, &y,
                               0, 0, 0, ""),
            1);
  EXPECT_NEAR(x, -122.35 + 0.05 * 50 / 98, 1e-6);
  EXPECT_NEAR(y, 47.6 + 0.008 / 111.3195, 1e-6);  // 8 m north: odd numbers face north

  char name[64] = "";
  // The search overwrites the same x and y that the geocode above filled, so these checks see only
  // the found place's position.
  EXPECT_EQ(MP_FindLocation_(0, &x, &y, name, "Creek Fuel"), 1);
  EXPECT_STREQ(name, "Creek Fuel");
  EXPECT_NEAR(x, -122.315, 1e-9);
  EXPECT_NEAR(y, 47.6048, 1e-9);

  const double longitude = -122.342, latitude = 47.6;
  EXPECT_EQ(MP_ReverseGeocode_(&longitude, &latitude, name), 1);
  EXPECT_STREQ(name, "Main St");
  const double off_longitude = -122.3375, off_latitude = 47.6097;
  // The off-road lookup takes two calls: the initialisation takes the point, and the following get
  // writes the street name.
  EXPECT_EQ(MP_InitOffRoadReverseGeocode_(&off_longitude, &off_latitude), 1);
  EXPECT_EQ(MP_GetOffRoadReverseGeocode_(name), 1);
  EXPECT_STREQ(name, "Pine St");

  // The marker stays through MP_ShowLocation and a clear takes it away.
  EXPECT_EQ(MP_InsertFoundLocation_(47.6, -122.34, "Here"), 1);
  MP_ShowLocation_();
  EXPECT_EQ(MP_ClearLocation_(), 1);
}

TEST_F(GeocodingExportsTest, NullOversizedAndOutOfRangeArgumentsGetPlainFailures) {
  StartEngine();
  // Outputs the caller did not give are not written.
  EXPECT_EQ(MP_GeocodeAddress_("151 Main St", "Alder Creek", nullptr, nullptr, nullptr, 0, nullptr,
                               nullptr, 0, 0, 0, nullptr),
            1);
  // Null outputs with a search text still succeed. A null search text fails in the call after.
  EXPECT_EQ(MP_FindLocation_(0, nullptr, nullptr, nullptr, "Harbor Grill"), 1);
  EXPECT_EQ(MP_FindLocation_(0, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(MP_ReverseGeocode_(nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(MP_InitOffRoadReverseGeocode_(nullptr, nullptr), -1);

  // A one-megabyte string, far beyond any of the buffers passed in.
  const std::string huge(1 << 20, 'A');
  double x = 7, y = 7;
  EXPECT_EQ(MP_GeocodeAddress_(huge.c_str(), huge.c_str(), huge.c_str(), huge.c_str(), huge.c_str(),
                               0, &x, &y, 1, 1, 0, huge.c_str()),
            0);
  // Only 16 bytes. The failing search must leave the buffer as it is, and must not write past it.
  char name[16] = "kept";
  EXPECT_EQ(MP_FindLocation_(0, &x, &y, name, huge.c_str()), 0);
  EXPECT_EQ(x, 7);
  EXPECT_STREQ(name, "kept");

  // A longitude of 500 lies outside -180 to 180, and both reverse lookups refuse it.
  const double bad_longitude = 500, latitude = 47.6;
  EXPECT_EQ(MP_ReverseGeocode_(&bad_longitude, &latitude, name), 0);
  EXPECT_EQ(MP_InitOffRoadReverseGeocode_(&bad_longitude, &latitude), -1);
  testing::internal::CaptureStderr();
  // Of these failures, only the insert is checked for a message box with the map-info caption.
  EXPECT_EQ(MP_InsertFoundLocation_(47.6, 500, huge.c_str()), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("message box \"CartocrateMapInfo\""),
            std::string::npos);
}

}  // namespace
}  // namespace routewell_test
