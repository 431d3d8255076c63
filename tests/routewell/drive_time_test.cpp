// Drive-time zones from the fixture world's streets, read node by node, and the road speeds
// that zones and routes are calculated with.
#include "routewell/routing/drive_zone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_state.h"
#include "routewell/routing/road_speeds.h"
#include "routewell/routing/route_planning.h"
#include "tests/routewell/engine_host_fixture.h"
#include "tests/routewell/route_fixture.h"

namespace routewell_test {
namespace {

using routewell::TheEngineState;

// Main St's west end in Alder Creek, where the zones start, and crossings of the streets
// around it with their way from there: along Main St to 1st, 2nd and 3rd Ave (0.75, 1.50,
// 1.88 km) and beyond (2.10 km), up and down 1st Ave a block (1.86 km), further up 1st Ave
// (2.97 km), and by 1st Ave and Pine St to 2nd Ave (2.61 km).
constexpr Place kMainWest{47.6, -122.35};
constexpr Place kMainAt1st{47.6, -122.34};
constexpr Place kMainAt2nd{47.6, -122.33};
constexpr Place kMainAt3rd{47.6, -122.325};
constexpr Place kMainBeyond3rd{47.6, -122.322};
constexpr Place kFirstAveSouth{47.59, -122.34};
constexpr Place kPineAt1st{47.61, -122.34};
constexpr Place kFirstAveNorth{47.62, -122.34};
constexpr Place kPineAt2nd{47.61, -122.33};
// The engine's zone reaches a little to either side of the roads reached (a 60 m margin, traced
// on a grid of 30 m cells).
constexpr double kBesideRoadKm = 0.1;

std::vector<Place> ReadNodes(int32_t count) {
  std::vector<Place> nodes;
  for (int32_t index = 0; index < count; ++index) {
    Place node{-1, -1};
    EXPECT_EQ(routewell::DriveZoneNode(index, &node.longitude, &node.latitude), 0);
    nodes.push_back(node);
  }
  return nodes;
}

// Inside the outline (even-odd rule; the outline follows the streets, so it is not convex).
bool Covers(const std::vector<Place>& outline, const Place& place) {
  bool inside = false;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const Place& a = outline[i];
    const Place& b = outline[j];
    if ((a.latitude > place.latitude) != (b.latitude > place.latitude) &&
        place.longitude < (b.longitude - a.longitude) * (place.latitude - a.latitude) /
                                  (b.latitude - a.latitude) +
                              a.longitude) {
      inside = !inside;
    }
  }
  return inside;
}

// The zone covers the crossings reached within the time and none beyond, and no node of its
// outline is farther from the start than the roads lead in that time and the margin beside them.
void ExpectZone(const std::vector<Place>& outline, double reach_km,
                const std::vector<Place>& reached, const std::vector<Place>& beyond) {
  ASSERT_GT(outline.size(), 2u);
  for (const Place& node : outline)
    EXPECT_LE(RoadKm(kMainWest, node), reach_km + kBesideRoadKm);
  for (const Place& place : reached)
    EXPECT_TRUE(Covers(outline, place)) << place.latitude << " " << place.longitude;
  for (const Place& place : beyond)
    EXPECT_FALSE(Covers(outline, place)) << place.latitude << " " << place.longitude;
}

using DriveZoneTest = RunningEngineTest;

TEST_F(DriveZoneTest, TheOutlineOfTheStreetsReachedIsReadNodeByNode) {
  const int32_t count = routewell::GenerateDriveZone(kMainWest.longitude, kMainWest.latitude, 3);
  ASSERT_GT(count, 3);
  EXPECT_EQ(routewell::DriveZoneNodeCount(), count);
  const std::vector<Place> nodes = ReadNodes(count);
  // Three minutes at 40 km/h: 2 km along the streets.
  ExpectZone(nodes, 2.0, {kMainAt1st, kMainAt2nd, kMainAt3rd, kFirstAveSouth, kPineAt1st},
             {kMainBeyond3rd, kFirstAveNorth, kPineAt2nd});

  // Nodes can be read again; indexes outside the outline write nothing.
  EXPECT_EQ(ReadNodes(count)[0].latitude, nodes[0].latitude);
  for (const int32_t index : {count, -1, count + 1000}) {
    double longitude = 7, latitude = 7;
    EXPECT_EQ(routewell::DriveZoneNode(index, &longitude, &latitude), 1) << index;
    EXPECT_EQ(longitude, 7);
    EXPECT_EQ(latitude, 7);
  }
  EXPECT_EQ(routewell::DriveZoneNode(0, nullptr, nullptr), 0);
  // The map shows no zone afterwards.
  const platform::com::DispatchDriver shapes(
      TheEngineState().active_map.GetObject(routewell::members::kMapShapes));
  EXPECT_EQ(shapes.GetI4(routewell::members::kCount), 0);
}

TEST_F(DriveZoneTest, AZoneTheEngineCannotMakeLeavesNoNodes) {
  ASSERT_GT(routewell::GenerateDriveZone(kMainWest.longitude, kMainWest.latitude, 3), 0);
  const struct {
    Place place;
    int32_t minutes;
  } cases[] = {
      {{45, -100}, 10},     // no road near
      {kMainWest, 0},       // no time
      {kMainWest, 2000},    // more than a day
      {{95, -122.35}, 10},  // a latitude the engine refuses
  };
  for (const auto& c : cases) {
    EXPECT_EQ(routewell::GenerateDriveZone(c.place.longitude, c.place.latitude, c.minutes), 0);
    EXPECT_EQ(routewell::DriveZoneNodeCount(), 0);
    double longitude = 7;
    EXPECT_EQ(routewell::DriveZoneNode(0, &longitude, nullptr), 1);
    EXPECT_EQ(longitude, 7);
  }
}

TEST_F(DriveZoneTest, SlowerStreetsMakeASmallerZoneAndALongerTrip) {
  TheEngineState().map_control->SetDistanceUnit(1);
  EXPECT_EQ(routewell::GetRoadSpeed(5), kStreetKmh);
  const int32_t before = routewell::TravelBetween(-122.35, 47.6, -122.33, 47.6, nullptr);
  routewell::SetRoadSpeed(5, 20);
  EXPECT_EQ(routewell::GetRoadSpeed(5), 20);
  EXPECT_NEAR(routewell::TravelBetween(-122.35, 47.6, -122.33, 47.6, nullptr), 2 * before, 1);
  // At 20 km/h three minutes reach 1 km: Main St at 1st Ave only.
  ExpectZone(ReadNodes(routewell::GenerateDriveZone(kMainWest.longitude, kMainWest.latitude, 3)),
             1.0, {kMainAt1st}, {kMainAt2nd, kFirstAveSouth, kPineAt1st});

  routewell::ResetDriverDefaultSpeeds();
  EXPECT_EQ(routewell::GetRoadSpeed(5), kStreetKmh);
}

TEST_F(DriveZoneTest, SpeedsAreInTheDistanceUnitAndBadClassesOrSpeedsChangeNothing) {
  routewell::SetDistanceUnit(1);
  EXPECT_EQ(TheEngineState().map_control->GetDistanceUnit(), 1);
  EXPECT_EQ(routewell::GetRoadSpeed(1), 105);
  routewell::SetDistanceUnit(0);
  EXPECT_EQ(routewell::GetRoadSpeed(1), 65);  // 105 km/h in miles per hour
  routewell::SetDistanceUnit(7);              // refused: miles stay
  EXPECT_EQ(TheEngineState().map_control->GetDistanceUnit(), 0);

  for (const int32_t road_class : {0, 10, -1})
    EXPECT_EQ(routewell::GetRoadSpeed(road_class), -1) << road_class;
  routewell::SetRoadSpeed(0, 50);
  for (const int32_t speed : {0, 201, -5}) {
    routewell::SetRoadSpeed(5, speed);
    EXPECT_EQ(routewell::GetRoadSpeed(5), 25) << speed;  // 40 km/h in miles per hour
  }
}

TEST_F(DriveZoneTest, TheFastestSpeedIsReadInAUnitThatIsPutBack) {
  TheEngineState().map_control->SetDistanceUnit(0);
  EXPECT_EQ(routewell::GetFastestRoadSpeed(1), 105);
  EXPECT_EQ(TheEngineState().map_control->GetDistanceUnit(), 0);
  routewell::SetRoadSpeed(7, 150);  // 150 mi/h on class 7
  EXPECT_EQ(routewell::GetFastestRoadSpeed(0), 150);
  EXPECT_EQ(routewell::GetFastestRoadSpeed(7), -1) << "a unit the engine refuses";
  EXPECT_EQ(TheEngineState().map_control->GetDistanceUnit(), 0);
}

TEST_F(DriveZoneTest, DriveDistanceModeRunsTheMainRoadsAtOneSpeedUntilReset) {
  TheEngineState().map_control->SetDistanceUnit(0);
  routewell::SetDriveDistanceSpeeds(1);
  EXPECT_EQ(TheEngineState().map_control->GetDistanceUnit(), 1) << "the unit stays set";
  for (int32_t road_class = 1; road_class <= 5; ++road_class)
    EXPECT_EQ(routewell::GetRoadSpeed(road_class), 100) << road_class;
  EXPECT_EQ(routewell::GetRoadSpeed(6), 50) << "classes beyond the main five keep theirs";
  // A minute at 100 km/h reaches 1.67 km: Main St at 1st and 2nd Ave.
  ExpectZone(ReadNodes(routewell::GenerateDriveZone(kMainWest.longitude, kMainWest.latitude, 1)),
             100.0 / 60, {kMainAt1st, kMainAt2nd}, {kMainAt3rd, kFirstAveSouth, kPineAt1st});

  routewell::ResetDriveDistanceSpeeds();
  EXPECT_EQ(TheEngineState().map_control->GetDistanceUnit(), 0);
  const int32_t defaults_in_miles[] = {65, 56, 47, 34, 25};
  for (int32_t road_class = 1; road_class <= 5; ++road_class)
    EXPECT_EQ(routewell::GetRoadSpeed(road_class), defaults_in_miles[road_class - 1]);

  // Set twice: the second saves the mode's own speeds, so a reset keeps 100.
  routewell::SetDriveDistanceSpeeds(1);
  routewell::SetDriveDistanceSpeeds(1);
  routewell::ResetDriveDistanceSpeeds();
  EXPECT_EQ(TheEngineState().map_control->GetDistanceUnit(), 1);
  EXPECT_EQ(routewell::GetRoadSpeed(3), 100);
}

TEST_F(DriveZoneTest, DriveDistanceModeInAnotherUnitPutsBackTheSameSpeeds) {
  TheEngineState().map_control->SetDistanceUnit(1);
  routewell::SetRoadSpeed(2, 80);
  routewell::SetDriveDistanceSpeeds(0);
  EXPECT_EQ(routewell::GetRoadSpeed(2), 100) << "100 miles per hour";
  routewell::ResetDriveDistanceSpeeds();
  EXPECT_EQ(TheEngineState().map_control->GetDistanceUnit(), 1);
  EXPECT_EQ(routewell::GetRoadSpeed(1), 105);
  EXPECT_EQ(routewell::GetRoadSpeed(2), 80) << "80 km/h, not 80 miles per hour";
}

TEST_F(DriveZoneTest, AResetBeforeAnyDriveDistanceModeSetsMilesAndKeepsTheSpeeds) {
  TheEngineState().map_control->SetDistanceUnit(1);
  routewell::ResetDriveDistanceSpeeds();
  EXPECT_EQ(TheEngineState().map_control->GetDistanceUnit(), 0);
  // The saved speeds are 0, which the engine refuses: the speeds stay.
  EXPECT_EQ(routewell::GetRoadSpeed(1), 65);
}

}  // namespace
}  // namespace routewell_test
