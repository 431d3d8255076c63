// Naming what lies at a point, on a running engine with the fixture world: the first object with
// a street address under the point, and for points away from the roads the road that a dragged
// route stop is put down on.
#include "routewell/geocoding/reverse_geocoding.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/com/dispatch_driver.h"
#include "platform/com/variant.h"
#include "platform/ui/input.h"
#include "platform/ui/window_state.h"
#include "routewell/engine/engine_lifecycle.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_state.h"
#include "routewell/engine/location_conversion.h"
#include "routewell/geocoding/engine_results.h"
#include "tests/routewell/engine_host_fixture.h"

namespace routewell_test {
namespace {

using platform::com::DispatchDriver;
using platform::com::Variant;
using routewell::TheEngineState;
namespace members = routewell::members;

class ReverseGeocodingTest : public RunningEngineTest {
 protected:
  static DispatchDriver Stops() {
    const DispatchDriver route(TheEngineState().active_map.GetObject(members::kMapRoute));
    return DispatchDriver(route.GetObject(members::kRouteStops));
  }
  static void AddStop(double latitude, double longitude, const std::string& name) {
    const auto location = TheEngineState().active_map.CallObject(
        members::kLocationAt, {Variant::R8(latitude), Variant::R8(longitude), Variant::R8(0)});
    Stops().Call(members::kStopsAdd, {Variant::Object(location), Variant::Text(name)});
  }
  static std::string OffRoadName(double latitude, double longitude) {
    EXPECT_EQ(routewell::PlaceOffRoadStop(longitude, latitude), routewell::kStopPlaced);
    return routewell::OffRoadStopName().value_or("(nothing)");
  }
};

TEST_F(ReverseGeocodingTest, TheFirstObjectWithAStreetAddressNamesThePoint) {
  struct Case {
    double latitude, longitude;
    const char* name;
  } const cases[] = {
      {47.6, -122.342, "Main St"},         {47.605, -122.34, "1st Ave"},
      {47.6002, -122.345, "Harbor Grill"},  // a place with a street address
      {47.615, -122.335, nullptr},          // a museum without one, then only areas
      {47.603, -122.337, nullptr},          // between the streets
      {47.635, -122.265, nullptr},          // Lake Tessa
  };
  for (const Case& c : cases) {
    const std::optional<std::string> name = routewell::ReverseGeocode(c.longitude, c.latitude);
    EXPECT_EQ(name.value_or("(nothing)"), c.name ? c.name : "(nothing)") << c.latitude;
  }
  // The view stays at the last point, close up.
  EXPECT_EQ(TheEngineState().active_map.GetR8(members::kMapAltitude), 1.0);
  const routewell::LatLon centre =
      routewell::LocationToLatLon(TheEngineState().active_map.GetObject(members::kMapViewLocation));
  EXPECT_NEAR(centre.latitude, 47.635, 1e-6);
  EXPECT_NEAR(centre.longitude, -122.265, 1e-6);
}

TEST_F(ReverseGeocodingTest, AnOffRoadPointIsNamedByTheRoadItsStopIsMovedOnto) {
  AddStop(47.6, -122.34, "Home");
  AddStop(47.61, -122.33, "Work");
  EXPECT_EQ(OffRoadName(47.6003, -122.342), "Main St");   // 33 m north of it
  EXPECT_EQ(OffRoadName(47.6097, -122.3375), "Pine St");  // 33 m south of it
  // The route holds only the stop, the engine's window is hidden again and the mouse free.
  const DispatchDriver stops = Stops();
  ASSERT_EQ(stops.GetI4(members::kCount), 1);
  EXPECT_EQ(routewell::NameOf(routewell::CollectionItem(stops, 1)), "Start");
  EXPECT_FALSE(platform::ui::IsWindowVisible(TheEngineState().host_window));
  EXPECT_EQ(platform::ui::GetCapture(), 0u);
}

TEST_F(ReverseGeocodingTest, APointWithoutLocationLeavesTheRouteAlone) {
  AddStop(47.6, -122.34, "Home");
  EXPECT_EQ(routewell::PlaceOffRoadStop(-122.34, 91), routewell::kPointHasNoLocation);
  EXPECT_EQ(Stops().GetI4(members::kCount), 1);
  // A route without stops has nothing to name.
  DispatchDriver(TheEngineState().active_map.GetObject(members::kMapRoute))
      .Call(members::kRouteClear);
  EXPECT_FALSE(routewell::OffRoadStopName());
}

TEST_F(ReverseGeocodingTest, WithoutMapNothingIsNamed) {
  EXPECT_FALSE(routewell::ReverseGeocode(-122.34, 91));
  routewell::StopEngine();
  EXPECT_FALSE(routewell::ReverseGeocode(-122.342, 47.6));
  EXPECT_EQ(routewell::PlaceOffRoadStop(-122.342, 47.6003), routewell::kPointHasNoLocation);
  EXPECT_FALSE(routewell::OffRoadStopName());
}

}  // namespace
}  // namespace routewell_test
