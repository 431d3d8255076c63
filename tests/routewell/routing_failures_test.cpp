// Routing, nearest-place and drive-time operations without an engine and without map data: the
// stated failure results, nothing written, no crash.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/paths.h"
#include "routewell/engine/engine_installation.h"
#include "routewell/engine/engine_state.h"
#include "routewell/routing/directions.h"
#include "routewell/routing/drive_zone.h"
#include "routewell/routing/engine_recycling.h"
#include "routewell/routing/nearest_place.h"
#include "routewell/routing/road_speeds.h"
#include "routewell/routing/route_planning.h"
#include "tests/routewell/engine_host_fixture.h"

namespace routewell_test {
namespace {

using routewell::TheEngineState;

// What every routing operation answers in one situation.
struct Results {
  int16_t add_stop;
  int32_t calculate;
  int32_t between;
  int16_t set_start;
  int32_t to_candidate;
  int32_t zone;
  int32_t speed;
};

// Calls every routing operation once, in a fixed order, and checks each return. Outputs are preset
// to 5 or "x" so that a failure shows as zeroed distances and metres and an untouched text and
// width. The setters run last and must leave RouteOperationCount at 0.
void ExpectResults(const Results& want) {
  EXPECT_EQ(routewell::AddRoutePoint(-122.35, 47.6, 1, 0), want.add_stop);
  double distance = 5;
  char time_text[] = "9:00 AM";
  routewell::RouteRequest request;
  request.time_text = time_text;
  EXPECT_EQ(routewell::CalculateRoute(request, &distance), want.calculate);
  // A failed calculation writes 0 over the preset distance instead of leaving it.
  EXPECT_EQ(distance, 0.0);
  int32_t metres = 5;
  EXPECT_EQ(routewell::TravelBetween(-122.35, 47.6, -122.33, 47.6, &metres), want.between);
  EXPECT_EQ(metres, 0);
  EXPECT_EQ(routewell::DirectionCount(), -2);
  char text[8] = "x";
  // Only the text output is given; the others are null.
  EXPECT_EQ(routewell::ReadDirection(1, 0, {text}), 0);
  EXPECT_STREQ(text, "x");
  double width = 5;
  EXPECT_EQ(routewell::ZoomToRoute(&width, nullptr, nullptr), -2);
  EXPECT_EQ(width, 5);
  EXPECT_EQ(routewell::ClearRoute(), 0);
  routewell::HideRouteResults();
  EXPECT_EQ(routewell::SetNearestPlaceStart(-122.35, 47.6), want.set_start);
  distance = 5;
  EXPECT_EQ(routewell::TravelToNearestPlaceCandidate(-122.33, 47.6, 0, &distance, 1),
            want.to_candidate);
  EXPECT_EQ(distance, 0.0);
  EXPECT_EQ(routewell::GenerateDriveZone(-122.35, 47.6, 5), want.zone);
  // With no zone generated, node 0 answers 1, as an index past the end does.
  EXPECT_EQ(routewell::DriveZoneNode(0, nullptr, nullptr), 1);
  EXPECT_EQ(routewell::GetRoadSpeed(1), want.speed);
  EXPECT_EQ(routewell::GetFastestRoadSpeed(1), want.speed);
  routewell::SetDistanceUnit(1);
  routewell::SetRoadSpeed(1, 50);
  routewell::SetDriveDistanceSpeeds(1);
  routewell::ResetDriveDistanceSpeeds();
  routewell::ResetDriverDefaultSpeeds();
  EXPECT_EQ(routewell::RouteOperationCount(), 0);
}

TEST(RoutingWithoutEngineTest, EveryOperationFailsAsStated) {
  UseTemporaryFolder();
  InstallEngine("--version 17");
  // Reading the installation without initialising leaves map data present but no engine.
  routewell::ReadEngineInstallation();
  // The map data is there, the engine is not: engine errors.
  ExpectResults({0, -2, 0, 0, -2, 0, -1});
}

class RoutingWithoutMapDataTest : public RunningEngineTest {};

TEST_F(RoutingWithoutMapDataTest, EveryOperationFailsAsStatedAfterTheDiscIsNotInserted) {
  // Deleting the installed data while the engine runs makes the next operations ask for the disc.
  std::filesystem::remove_all(*platform::ToNativePath(kInstallData));
  // The disc message is answered with its default, Cancel, on standard error.
  testing::internal::CaptureStderr();
  // Adding a stop and setting the nearest-place start now give -2, where without an engine they
  // give 0.
  ExpectResults({-2, -2, 0, -2, -2, 0, -1});
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Unable to find network files"),
            std::string::npos);
}

}  // namespace
}  // namespace routewell_test
