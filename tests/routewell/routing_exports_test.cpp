// Routes, nearest places, drive-time zones and the progress window through the loaded library,
// as a host script calls them: 16-bit values in 32-bit slots, texts in the caller's buffers.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/controls/animation_control.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"
#include "routewell.h"
#include "tests/routewell/engine_host_fixture.h"
#include "tests/support/test_support.h"

namespace routewell_test {
namespace {

// Looks an export up by name and types it with its declaration from routewell.h, so each call
// below goes through the loaded library as a host script would, not through linked functions.
template <typename Function>
Function* Export(const platform::Library& library, const char* name) {
  return library.Find<Function>(name);
}

// Each test gets a temporary folder and a host window; TearDown calls MP_UnInitialize even in
// tests that never started the engine, then destroys the window.
class RoutingExportsTest : public testing::Test {
 protected:
  void SetUp() override {
    UseTemporaryFolder();
    gis_ = MakeGisMapWindow();
  }
  void TearDown() override {
    Export<decltype(MP_UnInitialize)>(routewell_, "MP_UnInitialize")();
    platform::ui::DestroyWindow(gis_);
  }

  // Installs the engine, asks which map regions are installed, then initialises map 1 on the host
  // window; a failed initialisation is a fatal failure that returns from this helper, not from the
  // test.
  void StartEngine() {
    InstallEngine("--version 17");
    int16_t north_america = 0;
    int16_t europe = 0;
    Export<decltype(MP_GetMapRegionsInstalled)>(routewell_, "MP_GetMapRegionsInstalled")(
        0, &north_america, &europe);
    ASSERT_EQ(Export<decltype(MP_Initialize)>(routewell_, "MP_Initialize")(1, gis_), 1);
  }

  PLATFORM_HWND gis_ = 0;
  // Loaded as a member before SetUp runs, so every lookup in the fixture finds the same library.
  platform::Library routewell_ = test_support::LoadProduct("libroutewell.so");
};

TEST_F(RoutingExportsTest, ARouteIsPlannedReadAndClearedThroughTheExports) {
  StartEngine();
  auto* add = Export<decltype(MP_AddRoutePoint)>(routewell_, "MP_AddRoutePoint");
  // Only the low halves of 16-bit values count: stop 0x10001 is stop 1.
  ASSERT_EQ(add(-122.35, 47.6, 0x10001, 0), 1);
  // The low half of 0x7FFF0000 is 0, so this stop is read as spending no minutes.
  ASSERT_EQ(add(-122.33, 47.6, 2, 0x7FFF0000), 1);
  char time_text[32] = "8:15 AM";
  double km = 0;
  // Mode 1 takes the text as the departure time; the last argument's low half is 1, the kilometre
  // unit, so km comes back in kilometres.
  const int32_t seconds =
      Export<decltype(MP_CalcRoute)>(routewell_, "MP_CalcRoute")(1, time_text, 0, 0, &km, 0x10001);
  EXPECT_GT(seconds, 0);
  EXPECT_NEAR(km, 1.5013, 1e-4);  // Main St from its west end to 2nd Ave
  // Depart, the stretch of Main St, and the arrival at stop 2.
  ASSERT_EQ(Export<decltype(MP_GetNumberOfDirections)>(routewell_, "MP_GetNumberOfDirections")(),
            3);

  auto* direction = Export<decltype(MP_GetDirection)>(routewell_, "MP_GetDirection");
  char text[256] = "", time[32] = "", road[256] = "";
  double distance = -1, duration = -1;
  int16_t type = -1, stop = -1;
  // 1.5013 km at 40 km/h takes 2 min 15 s, so leaving at 8:15 arrives at 08:17.
  EXPECT_EQ(direction(3, text, time, &distance, &duration, road, 1, &type, &stop), 1);
  EXPECT_STREQ(text, "Arrive 2");
  EXPECT_EQ(std::string(time), "08:17 AM");
  EXPECT_EQ(type, 9);
  EXPECT_EQ(stop, 2);
  // Directions are numbered from 1, so index 0 is refused with 0.
  EXPECT_EQ(direction(0, text, time, &distance, &duration, road, 1, &type, &stop), 0);
  // Null output pointers are skipped and the read still succeeds.
  EXPECT_EQ(direction(2, nullptr, nullptr, nullptr, nullptr, nullptr, 1, nullptr, nullptr), 1);

  double width = 0, longitude = 0, latitude = 0;
  // The route runs from -122.35 to -122.33 along latitude 47.6, so its centre is near -122.34,
  // 47.6.
  EXPECT_EQ(Export<decltype(MP_GetMapZoomAndCenter)>(routewell_, "MP_GetMapZoomAndCenter")(
                &width, &longitude, &latitude),
            1);
  EXPECT_NEAR(longitude, -122.34, 0.001);
  EXPECT_NEAR(latitude, 47.6, 0.001);

  EXPECT_EQ(Export<decltype(MP_ClearRoute)>(routewell_, "MP_ClearRoute")(), 1);
  // After clearing, the count is -2, as before any route.
  EXPECT_EQ(Export<decltype(MP_GetNumberOfDirections)>(routewell_, "MP_GetNumberOfDirections")(),
            -2);
  Export<decltype(MP_HideRouteResults)>(routewell_, "MP_HideRouteResults")();

  int32_t metres = 0;
  // The two points are the two stops above, so the drive takes the same seconds, and 1501.3 m
  // comes back as the whole number 1501.
  EXPECT_EQ(Export<decltype(MP_Routing_CalcBetween2Points)>(
                routewell_, "MP_Routing_CalcBetween2Points")(-122.35, 47.6, -122.33, 47.6, &metres),
            seconds);
  EXPECT_EQ(metres, 1501);
}

TEST_F(RoutingExportsTest, NearestPlacesZonesAndSpeedsThroughTheExports) {
  StartEngine();
  EXPECT_EQ(Export<decltype(MP_WTNSetStartPoint)>(routewell_, "MP_WTNSetStartPoint")(-122.35, 47.6),
            1);
  double km = 0;
  auto* to_end = Export<decltype(MP_WTNCalcToEndPoint)>(routewell_, "MP_WTNCalcToEndPoint");
  // The third argument's low half is 0, as in the call below; -122.34 is halfway along the 1.5013
  // km stretch, hence 0.7506 km.
  EXPECT_GT(to_end(-122.34, 47.6, 0x10000, &km, 1), 0);
  EXPECT_NEAR(km, 0.7506, 1e-4);
  // The start point itself gives 0.
  EXPECT_EQ(to_end(-122.35, 47.6, 0, &km, 1), 0);

  const int32_t nodes = Export<decltype(MP_Drivezone_Generate)>(
      routewell_, "MP_Drivezone_Generate")(-122.35, 47.6, 3);
  EXPECT_GT(nodes, 3);
  auto* node =
      Export<decltype(MP_Drivezone_GetNodeCoords)>(routewell_, "MP_Drivezone_GetNodeCoords");
  double longitude = 0, latitude = 0;
  // Node indices run from 0 to one less than the count: the last one is read with 0, and one past
  // it answers 1.
  EXPECT_EQ(node(nodes - 1, &longitude, &latitude), 0);
  EXPECT_NEAR(latitude, 47.6, 0.02);
  EXPECT_EQ(node(nodes, &longitude, &latitude), 1);

  Export<decltype(MP_Drivetime_SetDistanceUnits)>(routewell_,
                                                  "MP_Drivetime_SetDistanceUnits")(0x10001);
  auto* get_speed =
      Export<decltype(MP_Drivetime_GetRoadSpeed)>(routewell_, "MP_Drivetime_GetRoadSpeed");
  // Class 1 reads 105 before any change.
  EXPECT_EQ(get_speed(1), 105);
  // The speed set for class 1 is also what the fastest road speed reports.
  Export<decltype(MP_Drivetime_SetRoadSpeed)>(routewell_, "MP_Drivetime_SetRoadSpeed")(1, 120);
  EXPECT_EQ(Export<decltype(MP_GetFastestRoadSpeed)>(routewell_, "MP_GetFastestRoadSpeed")(1), 120);
  // Another speed table takes over, with class 4 at 100; resetting it brings back the 120 set
  // before, while resetting the driver defaults goes back to 105.
  Export<decltype(MP_SetDriveDistanceSpeeds)>(routewell_, "MP_SetDriveDistanceSpeeds")(1);
  EXPECT_EQ(get_speed(4), 100);
  Export<decltype(MP_ResetDriveDistanceSpeeds)>(routewell_, "MP_ResetDriveDistanceSpeeds")();
  EXPECT_EQ(get_speed(1), 120);
  Export<decltype(MP_ResetDriverDefaultSpeeds)>(routewell_, "MP_ResetDriverDefaultSpeeds")();
  EXPECT_EQ(get_speed(1), 105);
}

TEST_F(RoutingExportsTest, OneProgressWindowAtATimeWithItsCaptionAndClip) {
  auto* show = Export<decltype(MP_ShowRouteProgressDlg)>(routewell_, "MP_ShowRouteProgressDlg");
  auto* hide = Export<decltype(MP_HideRouteProgressDlg)>(routewell_, "MP_HideRouteProgressDlg");
  const struct {
    int32_t shortest;
    int32_t kind;
    const char* caption;
  } cases[] = {
      {1, 1, "Calculating Shortest Route"},
      {0, 1, "Calculating Quickest Route"},
      {0x10000, 0x10001, "Calculating Quickest Route"},  // low halves: 0 and 1
      {1, 2, "Calculating Drivetime"},
      {0, 0, "Calculating Drivetime"},
  };
  PLATFORM_HWND previous = 0;
  for (const auto& c : cases) {
    // Each show replaces the window left by the previous one, so exactly one dialog-class window
    // exists afterwards and the earlier handle is no longer a window.
    show(gis_, c.shortest, c.kind);
    const PLATFORM_HWND window = platform::ui::FindWindowEx(0, 0, "#32770", nullptr);
    ASSERT_NE(window, 0u);
    EXPECT_EQ(platform::ui::FindWindowEx(0, window, "#32770", nullptr), 0u) << "only one";
    EXPECT_FALSE(previous != 0 && platform::ui::IsWindow(previous)) << "the first is destroyed";
    char caption[64] = "";
    platform::ui::GetWindowText(window, caption, sizeof caption);
    EXPECT_STREQ(caption, c.caption);
    EXPECT_TRUE(platform::ui::IsWindowVisible(window));
    // The child with id 2050 is asked as an animation control whether it plays, and must answer
    // non-zero.
    const PLATFORM_HWND animation = platform::ui::GetDlgItem(window, 2050);
    EXPECT_NE(platform::ui::SendMessage(animation, platform::ui::kAcmIsPlaying, 0, 0), 0)
        << c.caption;
    previous = window;
  }
  hide();
  // A second hide with no window open must also return, and no dialog-class window is left.
  hide();
  EXPECT_EQ(platform::ui::FindWindowEx(0, 0, "#32770", nullptr), 0u);
}

}  // namespace
}  // namespace routewell_test
