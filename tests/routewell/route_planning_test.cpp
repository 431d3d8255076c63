// Routes through the fixture world's streets: stops added, the route calculated from a time of
// day, its directions read one by one, travel between two points, and clearing the route.
#include "routewell/routing/route_planning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "common/spherical_distance.h"
#include "routewell/engine/engine_lifecycle.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_state.h"
#include "routewell/engine/map_export.h"
#include "routewell/routing/directions.h"
#include "routewell/routing/route_cache.h"
#include "routewell/routing/route_members.h"
#include "routewell/routing/route_stops.h"
#include "routewell/routing/time_text.h"
#include "tests/routewell/engine_host_fixture.h"
#include "tests/routewell/route_fixture.h"

namespace routewell_test {
namespace {

using routewell::TheEngineState;

// Three crossings of Alder Creek's streets: Main St at 1st Ave's west end, Main St at 2nd Ave,
// and 2nd Ave at Pine St (as the world file lists their points).
constexpr Place kMainWest{47.6, -122.35};
constexpr Place kMainAt2nd{47.6, -122.33};
constexpr Place kPineAt2nd{47.61, -122.33};

struct Direction {
  int16_t result = 0;
  std::string text, time, road;
  double distance = -1, duration = -1;
  int16_t type = -1, stop = -1;
};

Direction ReadDirection(int16_t index, int16_t unit) {
  Direction read;
  char text[256] = "", time[64] = "", road[256] = "";
  routewell::DirectionOutputs out{text, time,       &read.distance, &read.duration,
                                  road, &read.type, &read.stop};
  read.result = routewell::ReadDirection(index, unit, out);
  read.text = text;
  read.time = time;
  read.road = road;
  return read;
}

constexpr double kMillimetre = 1e-6;  // km

class RoutePlanningTest : public RunningEngineTest {
 protected:
  void AddThreeStops() {
    ASSERT_EQ(routewell::AddRoutePoint(kMainWest.longitude, kMainWest.latitude, 1, 30), 1);
    ASSERT_EQ(routewell::AddRoutePoint(kMainAt2nd.longitude, kMainAt2nd.latitude, 2, 10), 1);
    ASSERT_EQ(routewell::AddRoutePoint(kPineAt2nd.longitude, kPineAt2nd.latitude, 3, 5), 1);
  }

  int32_t Calculate(const char* time, int16_t mode = 1, int16_t unit = 1,
                    double* distance = nullptr, int16_t preference = 0) {
    std::strcpy(time_text_, time);
    routewell::RouteRequest request;
    request.time_mode = mode;
    request.time_text = time_text_;
    request.preference = preference;
    request.distance_unit = unit;
    return routewell::CalculateRoute(request, distance);
  }

  char time_text_[64] = "";
};

// The trip time in seconds as the library reads the engine's days: driving at the streets'
// speed plus the minutes spent at stops between the first and the last.
int32_t TripSeconds(double km, int stop_minutes) {
  return routewell::SecondsOfDays(km / kStreetKmh / 24 + stop_minutes * routewell::kDayPerMinute);
}

TEST_F(RoutePlanningTest, ARouteThroughThreeStopsFollowsTheStreetsWithItsDirections) {
  AddThreeStops();
  const double main_km = RoadKm(kMainWest, kMainAt2nd);
  const double second_km = RoadKm(kMainAt2nd, kPineAt2nd);
  TheEngineState().map_control->SetDistanceUnit(0);
  double km = 0;
  // The first stop's 30 minutes do not count, the second's 10 do; the last stop's are not spent.
  EXPECT_NEAR(Calculate("9:05 AM", 1, 1, &km), TripSeconds(main_km + second_km, 10), 1);
  EXPECT_NEAR(km, main_km + second_km, kMillimetre);
  EXPECT_STREQ(time_text_, "9:05 AM");
  EXPECT_EQ(TheEngineState().map_control->GetDistanceUnit(), 0) << "the unit is put back";

  ASSERT_EQ(routewell::DirectionCount(), 5);
  const double minute = routewell::kDayPerMinute;
  const struct {
    const char* text;
    const char* time;
    const char* road;
    double km;
    double duration;
    int16_t type;
    int16_t stop;  // -1: not written
  } expected[] = {
      {"Depart 1", "09:05 AM", "", 0, 0, 9, 1},
      {"Head East on Main St", "09:05 AM", "Main St", main_km, main_km / kStreetKmh / 24, 1, -1},
      // 09:05 plus 2 minutes 15 seconds of Main St.
      {"Arrive 2", "09:07 AM", "", 0, 10 * minute, 9, 2},
      {"Head North on 2nd Ave", "09:17 AM", "2nd Ave", second_km, second_km / kStreetKmh / 24, 1,
       -1},
      {"Arrive 3", "09:18 AM", "", 0, 0, 9, 3},
  };
  double sum = 0;
  for (int16_t index = 1; index <= 5; ++index) {
    const Direction read = ReadDirection(index, 1);
    const auto& want = expected[index - 1];
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(read.text, want.text);
    EXPECT_EQ(read.time, want.time) << want.text;
    EXPECT_EQ(read.road, want.road);
    EXPECT_NEAR(read.distance, want.km, kMillimetre) << want.text;
    EXPECT_NEAR(read.duration, want.duration, 1e-9) << want.text;
    EXPECT_EQ(read.type, want.type);
    EXPECT_EQ(read.stop, want.stop) << want.text;
    sum += read.distance;
  }
  EXPECT_NEAR(sum, km, 1e-9);
  EXPECT_EQ(TheEngineState().map_control->GetDistanceUnit(), 1)
      << "reading directions sets their unit";

  // Directions in miles: the unit stays set on the control for later calls.
  EXPECT_NEAR(ReadDirection(2, 0).distance, main_km / 1.609344, kMillimetre);
  EXPECT_EQ(TheEngineState().map_control->GetDistanceUnit(), 0);
}

TEST_F(RoutePlanningTest, TheTimeIsTheArrivalAtTheLastStopInTheOtherTimeMode) {
  AddThreeStops();
  EXPECT_GT(Calculate("12:30 PM", 2), 0);
  EXPECT_EQ(ReadDirection(5, 1).time, "12:30 PM");
  // Planned backwards: the departure is the trip time earlier, 12:16:05.
  EXPECT_EQ(ReadDirection(1, 1).time, "12:16 PM");
}

TEST_F(RoutePlanningTest, ATextThatIsNoTimeIsEmptiedAndTheRouteLeavesAtNine) {
  AddThreeStops();
  EXPECT_GT(Calculate("7 PM"), 0);
  EXPECT_STREQ(time_text_, "");
  EXPECT_EQ(ReadDirection(1, 1).time, "09:00 AM");
  // Without a text at all the route leaves at nine too.
  routewell::RouteRequest request;
  EXPECT_GT(routewell::CalculateRoute(request, nullptr), 0);
  EXPECT_EQ(ReadDirection(1, 1).time, "09:00 AM");
}

TEST(TimeTextTest, HoursColonMinutesAndATwelveHourMarker) {
  const struct {
    const char* text;
    int minutes;  // -1: not a time
  } cases[] = {
      {"9:05 AM", 9 * 60 + 5},
      {"12:30 PM", 12 * 60 + 30},
      {"12:10 AM", 10},
      {"1:00 PM", 13 * 60},
      {" 7:45PM", 19 * 60 + 45},
      {"11:59 PM", 23 * 60 + 59},
      {"7 PM", -1},
      {":30 PM", -1},
      {"9:M", -1},
      {"9:AM", 9 * 60},
      {"9:05", -1},
      {"9:05 am", -1},
      {"13:00 PM", -1},
      {"24:00 AM", -1},
      {"9:60 AM", -1},
      {"-1:00 AM", -1},
      {"x:y M", 0},
      {"99999999999:00 AM", -1},
      {"", -1},
  };
  for (const auto& c : cases) {
    const std::optional<int> parsed = routewell::ParseTimeText(c.text);
    EXPECT_EQ(parsed.value_or(-1), c.minutes) << c.text;
  }
}

TEST(TimeTextTest, EngineDatesAsTwelveHourClockTimes) {
  const struct {
    double date;
    const char* text;
  } cases[] = {
      {0, "12:00 AM"},
      {0.5, "12:00 PM"},
      {9.5 / 24, "09:30 AM"},
      {1 + 13.25 / 24, "01:15 PM"},
      {-1.25, "06:00 AM"},
      {2958465.999, "11:58 PM"},
      {-657435, "Invalid DateTime"},
      {3e6, "Invalid DateTime"},
      {std::nan(""), "Invalid DateTime"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(routewell::FormatClockTime(c.date), c.text) << c.date;
}

TEST_F(RoutePlanningTest, ARouteTheEngineCannotCalculateGivesMinusOneOrMinusTwo) {
  // Without stops there is no first or last stop to give the time to: an engine error.
  EXPECT_EQ(Calculate("9:00 AM", 1), -2) << "no stops, departing";
  EXPECT_EQ(Calculate("9:00 AM", 0), -2) << "no stops, arriving";
  ASSERT_EQ(routewell::AddRoutePoint(kMainWest.longitude, kMainWest.latitude, 1, 0), 1);
  double km = 5;
  EXPECT_EQ(Calculate("9:00 AM", 1, 1, &km), -1) << "one stop";
  EXPECT_EQ(km, 0.0);
  // Lake Way, by Lake Tessa, meets no other road.
  ASSERT_EQ(routewell::AddRoutePoint(-122.285, 47.635, 2, 0), 1);
  EXPECT_EQ(Calculate("9:00 AM"), -1) << "no road leads to the stop";
  EXPECT_EQ(routewell::DirectionCount(), -2);
  EXPECT_EQ(ReadDirection(1, 1).result, 0);
  EXPECT_EQ(routewell::ClearRoute(), 0) << "not calculated";

  // A distance unit the engine refuses is another engine error; the unit is left as it was.
  routewell::ClearRoute();
  TheEngineState().route_cache.route.Call(routewell::members::kRouteClear);
  AddThreeStops();
  TheEngineState().map_control->SetDistanceUnit(0);
  EXPECT_EQ(Calculate("9:00 AM", 1, 7), -2);
  EXPECT_EQ(TheEngineState().map_control->GetDistanceUnit(), 0);
  // A preference the engine refuses: the unit set for the call is put back too.
  EXPECT_EQ(Calculate("9:00 AM", 1, 1, nullptr, 9), -2);
  EXPECT_EQ(TheEngineState().map_control->GetDistanceUnit(), 0);
}

TEST_F(RoutePlanningTest, OptimisingPutsTheStopsBetweenInTheQuickestOrder) {
  // Along Main St from its west end to 3rd Ave, the stops between added out of order.
  const Place main_at_3rd{47.6, -122.325};
  ASSERT_EQ(routewell::AddRoutePoint(kMainWest.longitude, kMainWest.latitude, 1, 0), 1);
  ASSERT_EQ(routewell::AddRoutePoint(kMainAt2nd.longitude, kMainAt2nd.latitude, 2, 0), 1);
  ASSERT_EQ(routewell::AddRoutePoint(-122.34, 47.6, 3, 0), 1);
  ASSERT_EQ(routewell::AddRoutePoint(main_at_3rd.longitude, main_at_3rd.latitude, 4, 0), 1);
  double km = 0;
  routewell::RouteRequest request;
  request.optimise = 1;
  request.distance_unit = 1;
  const int32_t seconds = routewell::CalculateRoute(request, &km);
  EXPECT_NEAR(km, RoadKm(kMainWest, main_at_3rd), kMillimetre) << "no way driven twice";
  EXPECT_NEAR(seconds, TripSeconds(km, 0), 1);
  std::vector<int16_t> stops;
  for (int16_t index = 1; index <= routewell::DirectionCount(); ++index) {
    const Direction read = ReadDirection(index, 1);
    if (read.type == 9)
      stops.push_back(read.stop);
  }
  EXPECT_EQ(stops, (std::vector<int16_t>{1, 3, 2, 4}));
}

TEST_F(RoutePlanningTest, TravelBetweenTwoPointsOnARouteOfItsOwn) {
  AddThreeStops();
  TheEngineState().map_control->SetDistanceUnit(0);
  int32_t metres = -1;
  const double km = RoadKm(kMainWest, kMainAt2nd);
  EXPECT_NEAR(routewell::TravelBetween(kMainWest.longitude, kMainWest.latitude,
                                       kMainAt2nd.longitude, kMainAt2nd.latitude, &metres),
              TripSeconds(km, 0), 1);
  EXPECT_EQ(metres, static_cast<int32_t>(km * 1000));
  // The stops added before are gone, and the control's unit is as it was.
  EXPECT_EQ(routewell::StopCount(TheEngineState().route_cache.stops), 0);
  EXPECT_EQ(TheEngineState().map_control->GetDistanceUnit(), 0) << "the unit is put back";

  const struct {
    Place from, to;
    int32_t seconds;
  } cases[] = {
      {kMainWest, kMainWest, 0},           // identical points
      {kMainWest, {47.635, -122.285}, 0},  // Lake Way: no road leads there
      {kMainWest, {45, -100}, 0},          // no road near
      {kMainWest, {95, -122.35}, 0},       // a latitude the engine refuses
  };
  for (const auto& c : cases) {
    metres = -1;
    EXPECT_EQ(routewell::TravelBetween(c.from.longitude, c.from.latitude, c.to.longitude,
                                       c.to.latitude, &metres),
              c.seconds);
    EXPECT_EQ(metres, 0);
  }
  EXPECT_EQ(routewell::TravelBetween(1, 2, 3, 4, nullptr), 0);
}

TEST_F(RoutePlanningTest, TwoIdenticalPointsLeaveTheRouteAlone) {
  AddThreeStops();
  EXPECT_EQ(routewell::TravelBetween(kMainWest.longitude, kMainWest.latitude, kMainWest.longitude,
                                     kMainWest.latitude, nullptr),
            0);
  EXPECT_EQ(routewell::StopCount(TheEngineState().route_cache.stops), 3);
}

TEST_F(RoutePlanningTest, ClearingAndHidingTheRoute) {
  EXPECT_EQ(routewell::ClearRoute(), 0) << "no route";
  AddThreeStops();
  EXPECT_EQ(routewell::ClearRoute(), 0) << "not calculated";
  EXPECT_GT(Calculate("9:00 AM"), 0);
  EXPECT_EQ(routewell::ClearRoute(), 1);
  EXPECT_EQ(routewell::StopCount(TheEngineState().route_cache.stops), 0);
  EXPECT_EQ(routewell::DirectionCount(), -2);

  AddThreeStops();
  EXPECT_GT(Calculate("9:00 AM"), 0);
  TheEngineState().map_control->SetRouteResultsShown(true);
  routewell::HideRouteResults();
  EXPECT_EQ(routewell::StopCount(TheEngineState().route_cache.stops), 0);
  EXPECT_FALSE(
      TheEngineState().map_control->driver().GetBool(routewell::members::kRouteResultsShown));
}

TEST_F(RoutePlanningTest, TheFirstStopAfterAMapSwitchFillsTheCacheAndSpendsNoTime) {
  AddThreeStops();
  ASSERT_TRUE(routewell::SwitchMap(2, gis_));
  EXPECT_FALSE(TheEngineState().route_cache.route);
  ASSERT_TRUE(routewell::SwitchMap(1, gis_));
  ASSERT_EQ(routewell::AddRoutePoint(kMainWest.longitude, kMainWest.latitude, 7, 45), 1);
  EXPECT_TRUE(TheEngineState().route_cache.stops);
  const auto stop = routewell::StopAt(TheEngineState().route_cache.stops, 1);
  EXPECT_EQ(stop.GetR8(routewell::members::kStopDuration), 0.0);
  EXPECT_EQ(stop.GetText(routewell::members::kName), "7");
  // Minutes the engine refuses (a negative time) are an engine error; the stop stays.
  EXPECT_EQ(routewell::AddRoutePoint(kMainAt2nd.longitude, kMainAt2nd.latitude, 8, -5), 0);
  EXPECT_EQ(routewell::AddRoutePoint(kMainAt2nd.longitude, kMainAt2nd.latitude, 9, 0), 1);
  EXPECT_EQ(routewell::AddRoutePoint(0, 95, 10, 0), 0) << "a latitude the engine refuses";
}

TEST_F(RoutePlanningTest, DirectionsNotThereWriteNothing) {
  EXPECT_EQ(routewell::DirectionCount(), -2) << "before any route";
  EXPECT_EQ(ReadDirection(1, 1).result, 0);
  AddThreeStops();
  EXPECT_EQ(ReadDirection(1, 1).result, 0) << "not calculated";
  EXPECT_GT(Calculate("9:00 AM"), 0);
  TheEngineState().map_control->SetDistanceUnit(1);
  for (const int16_t index : {int16_t{0}, int16_t{-1}, int16_t{6}, int16_t{32767}}) {
    const Direction read = ReadDirection(index, 0);
    EXPECT_EQ(read.result, 0) << index;
    EXPECT_EQ(read.text, "");
    EXPECT_EQ(read.distance, -1);
    EXPECT_EQ(read.type, -1);
  }
  EXPECT_EQ(TheEngineState().map_control->GetDistanceUnit(), 1) << "the unit is not touched";
  // Null outputs are skipped.
  EXPECT_EQ(routewell::ReadDirection(3, 1, {}), 1);
}

TEST_F(RoutePlanningTest, ZoomingToTheRouteReportsItsWidthAndCentre) {
  double width = -1, longitude = -1, latitude = -1;
  EXPECT_EQ(routewell::ZoomToRoute(&width, &longitude, &latitude), -2) << "no route";
  EXPECT_EQ(width, -1);
  AddThreeStops();
  ASSERT_GT(Calculate("9:00 AM"), 0);
  EXPECT_EQ(routewell::ZoomToRoute(&width, &longitude, &latitude), 1);
  EXPECT_NEAR(width, routewell::GetMapWidth() * 1.2, 1e-9);
  // The view covers the route: its width is at least the route's east-west extent.
  EXPECT_GT(width * 1.609344, RoadKm(kMainWest, kMainAt2nd));
  const double pixel_degrees = routewell::GetMapWidth() * 1.609344 / 640 / 75;
  EXPECT_NEAR(longitude, (kMainWest.longitude + kMainAt2nd.longitude) / 2, pixel_degrees);
  EXPECT_NEAR(latitude, (kMainAt2nd.latitude + kPineAt2nd.latitude) / 2, pixel_degrees);
  EXPECT_EQ(routewell::ZoomToRoute(nullptr, nullptr, nullptr), 1);
}

}  // namespace
}  // namespace routewell_test
