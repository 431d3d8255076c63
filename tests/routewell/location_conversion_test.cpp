// Latitude and longitude of engine locations, and opening saved map files, on a running engine.
#include "routewell/engine/location_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/environment.h"
#include "platform/com/variant.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_styles.h"
#include "routewell/engine/engine_installation.h"
#include "routewell/engine/engine_lifecycle.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_state.h"
#include "tests/routewell/engine_host_fixture.h"
#include "tests/support/test_support.h"

namespace routewell_test {
namespace {

using platform::com::DispatchRef;
using platform::com::Variant;
using routewell::TheEngineState;

class LocationConversionTest : public RunningEngineTest {
 protected:
  // Asks the active map for a location object at the given latitude and longitude, with 0 as the
  // third value.
  static DispatchRef LocationAt(double latitude, double longitude) {
    return TheEngineState().active_map.CallObject(
        routewell::members::kLocationAt,
        {Variant::R8(latitude), Variant::R8(longitude), Variant::R8(0)});
  }
};

TEST_F(LocationConversionTest, EveryPointOfAWorldGridComesBackWhereItWasPlaced) {
  // The steps are whole numbers, so the sums are exact and reach 85 and 175. That gives 11
  // latitudes and 15 longitudes.
  for (double latitude = -85; latitude <= 85; latitude += 17) {
    for (double longitude = -175; longitude <= 175; longitude += 25) {
      const routewell::LatLon found = routewell::LocationToLatLon(LocationAt(latitude, longitude));
      EXPECT_NEAR(found.latitude, latitude, 1e-9) << latitude << " " << longitude;
      EXPECT_NEAR(found.longitude, longitude, 1e-9) << latitude << " " << longitude;
    }
  }
  // The poles have no longitude of their own: 0.
  EXPECT_NEAR(routewell::LocationToLatLon(LocationAt(90, 0)).latitude, 90, 1e-9);
  // At the pole the longitude is compared exactly, not within a tolerance.
  EXPECT_EQ(routewell::LocationToLatLon(LocationAt(90, 0)).longitude, 0);
}

// Longitude 180 comes back as 180, not as -180.
TEST_F(LocationConversionTest, AQuarterCircumferenceFromTheWestEquatorLocationIsEast) {
  const routewell::LatLon found = routewell::LocationToLatLon(LocationAt(0, 180));
  EXPECT_NEAR(found.latitude, 0, 1e-9);
  EXPECT_NEAR(found.longitude, 180, 1e-9);
}

TEST_F(LocationConversionTest, TheConversionLeavesKilometresAndAMapSwitchMakesNewReferences) {
  // The distance unit is set to 0 first, so the check below shows the conversion leaves it at 1.
  TheEngineState().map_control->SetDistanceUnit(0);
  routewell::LocationToLatLon(LocationAt(47.5, -122));
  EXPECT_EQ(TheEngineState().map_control->GetDistanceUnit(), 1);
  // The map the reference locations were built for is kept to compare after the switch.
  const auto first_map = TheEngineState().reference_locations.map.object();
  ASSERT_TRUE(routewell::SwitchMap(2, gis_));
  // A map switch clears the reference locations. The next conversion rebuilds them for the new
  // active map.
  EXPECT_FALSE(TheEngineState().reference_locations.north_pole);
  const routewell::LatLon found = routewell::LocationToLatLon(LocationAt(52.4, 13.1));
  EXPECT_NEAR(found.longitude, 13.1, 1e-9);
  EXPECT_EQ(TheEngineState().reference_locations.map.object(),
            TheEngineState().active_map.object());
  EXPECT_FALSE(TheEngineState().reference_locations.map.object() == first_map);
}

TEST_F(LocationConversionTest, AnOpenedMapFileKeepsTheCurrentRegion) {
  const std::string path = temp_ + "saved.ptm";
  TheEngineState().map_control->SaveMapAs(path);
  // Opening a saved file keeps region 1 and rebuilds the reference locations. Switching to the
  // current region afterwards keeps the opened map object.
  ASSERT_TRUE(routewell::OpenMapFile(path));
  EXPECT_EQ(TheEngineState().current_region, 1);
  EXPECT_TRUE(TheEngineState().reference_locations.north_pole);
  const auto opened = TheEngineState().active_map.object();
  EXPECT_TRUE(routewell::SwitchMap(1, gis_));
  EXPECT_EQ(TheEngineState().active_map.object(), opened);

  testing::internal::CaptureStderr();
  // A missing file shows a message box and leaves no active map, while the region stays 1.
  EXPECT_FALSE(routewell::OpenMapFile(temp_ + "missing.ptm"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("message box \"CartocrateMapInfo\""),
            std::string::npos);
  EXPECT_FALSE(TheEngineState().active_map);
  EXPECT_EQ(TheEngineState().current_region, 1);
}

TEST_F(LocationConversionTest, MapSwitchesAndStopsDropTheMarkerAndTheCachedRoute) {
  routewell::EngineState& state = TheEngineState();
  // Refills the marker and the cached route from the active map. Its ASSERT returns only from the
  // lambda.
  const auto keep_objects = [&state] {
    state.found_location_marker = platform::com::DispatchDriver(state.active_map.CallObject(
        routewell::members::kAddMarker,
        {Variant::Object(LocationAt(47.6, -122.3)), Variant::Text("Found")}));
    state.route_cache.route =
        platform::com::DispatchDriver(state.active_map.GetObject(routewell::members::kMapRoute));
    ASSERT_TRUE(state.found_location_marker && state.route_cache.route);
  };
  keep_objects();
  // An opened map file leaves them to their owners.
  const std::string path = temp_ + "kept.ptm";
  state.map_control->SaveMapAs(path);
  ASSERT_TRUE(routewell::OpenMapFile(path));
  // Opening a map file keeps both objects.
  EXPECT_TRUE(state.found_location_marker && state.route_cache.route);

  ASSERT_TRUE(routewell::SwitchMap(2, gis_));
  // Switching maps clears both objects.
  EXPECT_FALSE(state.found_location_marker || state.route_cache.route);
  keep_objects();
  routewell::StopEngine();
  // Stopping the engine clears them as well.
  EXPECT_FALSE(state.found_location_marker || state.route_cache.route);
}

}  // namespace
}  // namespace routewell_test
