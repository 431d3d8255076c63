// The nearest place by road from a start set once, and the engine restarted after 150 counted
// route operations.
#include "routewell/routing/nearest_place.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/paths.h"

#include "routewell/engine/engine_lifecycle.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_state.h"
#include "routewell/rendering/image_request.h"
#include "routewell/routing/engine_recycling.h"
#include "routewell/routing/route_cache.h"
#include "routewell/routing/route_members.h"
#include "routewell/routing/route_planning.h"
#include "routewell/routing/route_stops.h"
#include "tests/routewell/engine_host_fixture.h"
#include "tests/routewell/route_fixture.h"

namespace routewell_test {
namespace {

using routewell::TheEngineState;

// Three points on one east-west street at latitude 47.6, each 0.01 degree of longitude apart.
constexpr Place kMainWest{47.6, -122.35};
constexpr Place kMainAt1st{47.6, -122.34};
constexpr Place kMainAt2nd{47.6, -122.33};
// The tolerance is expressed in kilometres because both the library's distance output and RoadKm
// are compared in kilometres.
constexpr double kMillimetre = 1e-6;  // km

// The driving time in seconds as the library reads the engine's days.
int32_t DrivingSeconds(double km, double kmh = kStreetKmh) {
  // km / kmh gives hours and / 24 gives days; for example, 1 km at 30 km/h passes 1/720 of a day.
  return routewell::SecondsOfDays(km / kmh / 24);
}

class NearestPlaceTest : public RunningEngineTest {
 protected:
  int32_t TravelTo(const Place& place, double* km = nullptr, int16_t unit = 1) {
    // Longitude goes before latitude. The unit defaults to 1, which differs from the unit the
    // tests set on the control.
    return routewell::TravelToNearestPlaceCandidate(place.longitude, place.latitude, 0, km, unit);
  }

  // Counts route operations until the next one restarts the engine.
  static void CountUpToTheRestart() {
    // Each call counts one route operation. The loop stops at 150, so the next counted operation
    // is the 151st, the one that restarts the engine.
    while (routewell::RouteOperationCount() < 150)
      routewell::RecycleEngineIfDue();
  }
};

TEST_F(NearestPlaceTest, EachCandidateIsReachedFromTheOneStart) {
  ASSERT_EQ(routewell::SetNearestPlaceStart(kMainWest.longitude, kMainWest.latitude), 1);
  TheEngineState().map_control->SetDistanceUnit(0);
  for (const Place& candidate : {kMainAt2nd, kMainAt1st}) {
    double km = 0;
    const int32_t seconds = TravelTo(candidate, &km);
    EXPECT_NEAR(km, RoadKm(kMainWest, candidate), kMillimetre);
    EXPECT_NEAR(seconds, DrivingSeconds(km), 1);
    EXPECT_EQ(routewell::StopCount(TheEngineState().route_cache.stops), 2) << "the end replaced";
  }
  EXPECT_EQ(TheEngineState().map_control->GetDistanceUnit(), 0) << "the unit is put back";
  // Two candidates were calculated, so two route operations were counted.
  EXPECT_EQ(routewell::RouteOperationCount(), 2);

  double km = 5;
  // Travelling to the start itself returns 0 and writes a distance of 0.
  EXPECT_EQ(TravelTo(kMainWest, &km), 0) << "the start itself";
  EXPECT_EQ(km, 0.0);
  // -1 means no road connects the points, and -2 means the engine refused the input. After a
  // refusal the unit is left as it was, and neither kind of failure is counted.
  EXPECT_EQ(TravelTo({47.635, -122.285}, &km), -1) << "Lake Way meets no other road";
  EXPECT_EQ(TravelTo({45, -100}, &km), -1) << "no road near";
  EXPECT_EQ(routewell::TravelToNearestPlaceCandidate(kMainAt2nd.longitude, kMainAt2nd.latitude, 0,
                                                     &km, 7),
            -2)
      << "a unit the engine refuses";
  EXPECT_EQ(TheEngineState().map_control->GetDistanceUnit(), 0);
  EXPECT_EQ(TravelTo({95, -122.33}, &km), -2) << "a latitude the engine refuses";
  EXPECT_EQ(routewell::RouteOperationCount(), 2) << "only calculated places count";
}

TEST_F(NearestPlaceTest, AStartSetOnALongerRouteClearsItFirst) {
  for (int16_t stop = 1; stop <= 3; ++stop)
    ASSERT_EQ(routewell::AddRoutePoint(-122.35 + stop * 0.01, 47.6, stop, 0), 1);
  // The three stops are cleared, leaving a single stop named "Start".
  ASSERT_EQ(routewell::SetNearestPlaceStart(kMainWest.longitude, kMainWest.latitude), 1);
  const auto& stops = TheEngineState().route_cache.stops;
  ASSERT_EQ(routewell::StopCount(stops), 1);
  EXPECT_EQ(routewell::StopAt(stops, 1).GetText(routewell::members::kName), "Start");
  // With one or two stops the first is moved instead.
  ASSERT_EQ(routewell::SetNearestPlaceStart(kMainAt1st.longitude, kMainAt1st.latitude), 1);
  EXPECT_EQ(routewell::StopCount(stops), 1);
  double km = 0;
  TravelTo(kMainAt2nd, &km);
  EXPECT_NEAR(km, RoadKm(kMainAt1st, kMainAt2nd), kMillimetre);
}

TEST_F(NearestPlaceTest, BeforeAnyStartTheStartIsAtLongitudeAndLatitudeZero) {
  // No road leads from the sea off Africa to Alder Creek.
  EXPECT_EQ(TravelTo(kMainAt2nd), -1);
  EXPECT_EQ(TravelTo({0, 0}), 0) << "the saved start itself";
}

TEST_F(NearestPlaceTest, TheStartIsPutBackAfterAMapSwitch) {
  ASSERT_EQ(routewell::SetNearestPlaceStart(kMainWest.longitude, kMainWest.latitude), 1);
  ASSERT_TRUE(routewell::SwitchMap(2, gis_));
  ASSERT_TRUE(routewell::SwitchMap(1, gis_));
  // A map switch drops the cached stops, yet the next travel rebuilds the route from the saved
  // start.
  EXPECT_FALSE(TheEngineState().route_cache.stops);
  double km = 0;
  EXPECT_GT(TravelTo(kMainAt2nd, &km), 0);
  EXPECT_NEAR(km, RoadKm(kMainWest, kMainAt2nd), kMillimetre);
}

TEST_F(NearestPlaceTest, The151stRouteOperationRestartsTheEngineAndTheStartIsPutBack) {
  ASSERT_EQ(routewell::SetNearestPlaceStart(kMainWest.longitude, kMainWest.latitude), 1);
  double km = 0;
  const int32_t seconds = TravelTo(kMainAt2nd, &km);
  ASSERT_GT(seconds, 0);
  // 149 more candidates, each a counted route operation.
  for (int operation = 2; operation <= 150; ++operation)
    ASSERT_GT(TravelTo(operation % 2 == 0 ? kMainAt1st : kMainAt2nd), 0) << operation;
  EXPECT_EQ(routewell::RouteOperationCount(), 150);
  const PLATFORM_HWND host_before = TheEngineState().host_window;
  ASSERT_TRUE(TheEngineState().route_cache.route);

  // The 151st restarts the engine: a new host window and control, no cached route, the map
  // sized to 10 by 10 pixels (and the border), the count from 0.
  EXPECT_GT(TravelTo(kMainAt1st), 0);
  EXPECT_NE(TheEngineState().host_window, host_before);
  EXPECT_FALSE(TheEngineState().route_cache.route);
  EXPECT_FALSE(TheEngineState().route_cache.stops);
  EXPECT_EQ(routewell::RouteOperationCount(), 0);
  EXPECT_EQ(TheEngineState().current_region, 1);
  EXPECT_EQ(TheEngineState().mapinfo_window, gis_);
  // The restarted map is 10 pixels wide plus kImageBorder, while the image request records 10.
  EXPECT_EQ(TheEngineState().active_map.GetI4(routewell::members::kMapWidth),
            10 + routewell::kImageBorder);
  EXPECT_EQ(routewell::TheImageRequest().width, 10);

  // The next place gets the start back from the saved point, on the new engine.
  double again = 0;
  // The new engine gives the same time and distance as the first call, and this call is counted as
  // 1.
  EXPECT_EQ(TravelTo(kMainAt2nd, &again), seconds);
  EXPECT_EQ(again, km);
  EXPECT_EQ(routewell::RouteOperationCount(), 1);
}

TEST_F(NearestPlaceTest, ClearingACalculatedRouteCountsTowardsTheRestart) {
  CountUpToTheRestart();
  ASSERT_EQ(routewell::AddRoutePoint(kMainWest.longitude, kMainWest.latitude, 1, 0), 1);
  ASSERT_EQ(routewell::AddRoutePoint(kMainAt2nd.longitude, kMainAt2nd.latitude, 2, 0), 1);
  routewell::RouteRequest request;
  ASSERT_GT(routewell::CalculateRoute(request, nullptr), 0);
  const PLATFORM_HWND host_before = TheEngineState().host_window;
  // Clearing a calculated route is the 151st counted operation here, so it restarts the engine and
  // leaves no cached route.
  EXPECT_EQ(routewell::ClearRoute(), 1);
  EXPECT_NE(TheEngineState().host_window, host_before);
  EXPECT_FALSE(TheEngineState().route_cache.route);
  // The restarted engine plans routes as before.
  ASSERT_EQ(routewell::AddRoutePoint(kMainWest.longitude, kMainWest.latitude, 1, 0), 1);
  ASSERT_EQ(routewell::AddRoutePoint(kMainAt2nd.longitude, kMainAt2nd.latitude, 2, 0), 1);
  double km = 0;
  request.distance_unit = 1;
  const int32_t seconds = routewell::CalculateRoute(request, &km);
  EXPECT_NEAR(km, RoadKm(kMainWest, kMainAt2nd), kMillimetre);
  EXPECT_NEAR(seconds, DrivingSeconds(km), 1);
}

TEST_F(NearestPlaceTest, ARestartThatFailsLeavesTheCountAtZeroAndNoEngineMap) {
  CountUpToTheRestart();
  // The map data gone: the restart cannot make a map, and nothing escapes.
  std::filesystem::remove_all(*platform::ToNativePath(kInstallData));
  // Stderr is captured so that the failing restart's output stays out of the test log; the count
  // still returns to 0 and no map is left.
  testing::internal::CaptureStderr();
  routewell::RecycleEngineIfDue();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(routewell::RouteOperationCount(), 0);
  EXPECT_FALSE(TheEngineState().active_map);
}

}  // namespace
}  // namespace routewell_test
