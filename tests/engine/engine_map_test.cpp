// Maps: locations, distances, the view and its pixels, objects under a pixel, markers, place
// categories, the start-up pane and collections, all called by identifier.
#include <gtest/gtest.h>

#include <malloc.h>

#include <numbers>

#include "common/spherical_distance.h"
#include "platform/com/dispatch_error.h"
#include "platform/com/safe_array.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/test_support.h"

namespace engine_test {
namespace {

using platform::com::DispatchDriver;
using platform::com::DispatchException;
using platform::com::DispatchRef;
using platform::com::SafeArray;
using platform::com::Variant;

// These are the dispatch identifiers of map, location and collection members that the tests below
// call by number.
constexpr int kAltitude = 0x6000212;
constexpr int kPixelSize = 0x6000225;
constexpr int kLocationAtPixel = 0x602020E;
constexpr int kScreenX = 0x602020F;
constexpr int kScreenY = 0x602021A;
constexpr int kObjectsAtPixel = 0x6020226;
constexpr int kDistance = 0x6020203;
constexpr int kShow = 0x6020018;
constexpr int kCount = 0x6000019;

class EngineMapTest : public EngineTest {
 protected:
  // Every test starts with its own control and a fresh USA map, which becomes the active map.
  void SetUp() override {
    StartEngine();
    map_ = NewMap(1);
  }

  // These return the pixel column and row at which the map draws a location, as I4 values.
  int32_t ScreenX(const DispatchRef& location) const {
    return map_.Call(kScreenX, {Variant::Object(location)}).i4();
  }
  int32_t ScreenY(const DispatchRef& location) const {
    return map_.Call(kScreenY, {Variant::Object(location)}).i4();
  }
  // Shows a position at an altitude (miles) in the middle of the view.
  void LookAt(double latitude, double longitude, double altitude) {
    // Calling kShow on the location moves the view there. A location made with altitude 0 keeps
    // the view's altitude, as one test below checks.
    DispatchDriver(LocationAt(map_, latitude, longitude, altitude)).Call(kShow);
  }
  // Names and types of the objects under the pixel of a position.
  std::vector<std::pair<std::string, int32_t>> ObjectsAt(double latitude, double longitude) {
    const DispatchRef location = LocationAt(map_, latitude, longitude);
    // The collection is read at the pixel where the position itself is drawn, so the result
    // depends on the current view.
    const DispatchDriver objects(map_.CallObject(
        kObjectsAtPixel, {Variant::I4(ScreenX(location)), Variant::I4(ScreenY(location))}));
    std::vector<std::pair<std::string, int32_t>> found;
    const int32_t count = objects.GetI4(kCount);
    // The collection counts from 1 to kCount and is read through its default member 0. Member -800
    // gives each object's name and 0x6000701 its type number.
    for (int32_t index = 1; index <= count; ++index) {
      const DispatchDriver object(objects.GetObject(0, {Variant::I4(index)}));
      found.emplace_back(object.GetText(-800), object.GetI4(0x6000701));
    }
    return found;
  }

  DispatchDriver map_;
};

TEST_F(EngineMapTest, DistancesAreGreatCircleDistancesInTheControlsUnit) {
  const DispatchRef new_york = LocationAt(map_, 40.7127, -74.0059);
  const DispatchRef los_angeles = LocationAt(map_, 34.0537, -118.2428);
  // Degrees are turned into radians by the pi / 180 factor. Dividing the kilometres by 1.609344
  // gives miles, the unit the control uses while member 4 is 0.
  const double kilometres =
      common::SphericalDistance(40.7127, 34.0537, -74.0059, -118.2428, std::numbers::pi / 180) /
      1000;
  EXPECT_NEAR(map_.Call(kDistance, {Variant::Object(new_york), Variant::Object(los_angeles)}).r8(),
              kilometres / 1.609344, 1e-6);
  // Once member 4 is set to 1, the same call returns kilometres.
  engine_.Put(4, Variant::I4(1));
  EXPECT_NEAR(map_.Call(kDistance, {Variant::Object(new_york), Variant::Object(los_angeles)}).r8(),
              kilometres, 1e-6);
  // Pole to pole: half the circumference.
  EXPECT_NEAR(map_.Call(kDistance, {Variant::Object(LocationAt(map_, 90, 0)),
                                    Variant::Object(LocationAt(map_, -90, 0))})
                  .r8(),
              common::kSphereRadiusMetres / 1000 * std::numbers::pi, 1e-6);

  // Latitudes beyond ±90 are refused, and so is a second argument that is not a location.
  EXPECT_THROW(LocationAt(map_, 91, 0), DispatchException);
  EXPECT_THROW(map_.Call(kDistance, {Variant::Object(new_york), Variant::I4(3)}),
               DispatchException);
}

TEST_F(EngineMapTest, PixelsAndLocationsRoundTrip) {
  // Members 0x6000114 and 0x6000112 give the map's size in pixels, which is the control's 400 by
  // 300.
  EXPECT_EQ(map_.GetI4(0x6000114), 400);
  EXPECT_EQ(map_.GetI4(0x6000112), 300);
  // The check runs at a very low altitude, a middle one and a very high one, so the conversion
  // must hold at every scale.
  for (const double altitude : {0.05, 3.0, 400.0}) {
    LookAt(47.6, -122.33, altitude);
    // The four corner pixels, the centre pixel and one other pixel must each come back to the same
    // pixel after being turned into a location.
    for (const auto& [x, y] :
         {std::pair{0, 0}, {399, 0}, {399, 299}, {0, 299}, {199, 149}, {57, 203}}) {
      const DispatchRef location =
          map_.CallObject(kLocationAtPixel, {Variant::I4(x), Variant::I4(y)});
      EXPECT_EQ(ScreenX(location), x) << altitude;
      EXPECT_EQ(ScreenY(location), y) << altitude;
    }
    // The view's centre is in the middle of the window.
    const DispatchRef centre = LocationAt(map_, 47.6, -122.33);
    // The centre pixel is half the width and half the height: 400 / 2 = 200 and 300 / 2 = 150.
    EXPECT_EQ(ScreenX(centre), 200);
    EXPECT_EQ(ScreenY(centre), 150);
  }
}

TEST_F(EngineMapTest, TheWidthFollowsTheAltitudeSoOneScalingReachesATarget) {
  map_.Put(kAltitude, Variant::R8(100.0));
  // The width the view covers is the size of a pixel times the width in pixels. At altitude 100
  // miles a pixel covers 0.1 mile, so 0.1 × 400 = 40.
  const double width = map_.GetR8(kPixelSize) * map_.GetI4(0x6000114);
  EXPECT_NEAR(width, 40.0, 1e-9);  // a pixel covers a thousandth of the altitude
  // The step the engine host takes: altitude x target / width.
  const double target = 1234.5;
  // Width grows in step with altitude, so one scaling step is exact: 100 × 1234.5 / 40 = 3086.25,
  // which gives a width of 1234.5.
  map_.Put(kAltitude, Variant::R8(map_.GetR8(kAltitude) * target / width));
  EXPECT_NEAR(map_.GetR8(kPixelSize) * map_.GetI4(0x6000114), target, target * 1e-12);

  engine_.Put(4, Variant::I4(1));
  // With member 4 set to 1, the pixel size is in kilometres, 1.609344 times the width in miles.
  EXPECT_NEAR(map_.GetR8(kPixelSize) * 400, target * 1.609344, 1e-6);
  SizeControl(800, 600);
  EXPECT_EQ(map_.GetI4(0x6000114), 800);
  // Doubling the window keeps the size of each pixel, so the width it covers doubles.
  EXPECT_NEAR(map_.GetR8(kPixelSize) * 800, 2 * target * 1.609344, 1e-6);

  // An altitude of 0 is refused with an error.
  EXPECT_THROW(map_.Put(kAltitude, Variant::R8(0)), DispatchException);
}

TEST_F(EngineMapTest, TheViewMovesByShowingLocationsAndByItsViewLocation) {
  // Altitude 7 is set first so that the next step can show that a location with altitude 0 leaves
  // it alone.
  map_.Put(kAltitude, Variant::R8(7.0));
  // A location without altitude keeps the view's altitude.
  LookAt(47.61, -122.34, 0);
  EXPECT_DOUBLE_EQ(map_.GetR8(kAltitude), 7.0);
  EXPECT_EQ(ScreenX(LocationAt(map_, 47.61, -122.34)), 200);

  // Put by reference: the view goes to the location and its altitude.
  Variant target = Variant::Object(LocationAt(map_, 47.66, -122.2, 2.0));
  // PutRef sets the view location by reference: the view takes both the location's position and
  // its altitude of 2.
  map_.PutRef(0x6000016, Variant::Ref(&target));
  EXPECT_DOUBLE_EQ(map_.GetR8(kAltitude), 2.0);
  const DispatchDriver view(map_.GetObject(0x6000016));
  EXPECT_NEAR(map_.Call(kDistance, {Variant::Object(view.object()),
                                    Variant::Object(LocationAt(map_, 47.66, -122.2))})
                  .r8(),
              0.0, 1e-9);
  // Member -803 of a location gives back its parent map.
  EXPECT_EQ(view.GetObject(-803), map_.object());

  // Call 0x6020207 centres the view on the latitude and longitude it is given, so that point lands
  // on the middle row, 150.
  map_.Call(0x6020207, {Variant::R8(47.59), Variant::R8(-122.35), Variant::R8(0)});
  EXPECT_EQ(ScreenY(LocationAt(map_, 47.59, -122.35)), 150);
}

TEST_F(EngineMapTest, ACoveringLocationShowsEveryLocation) {
  const std::pair<double, double> corners[] = {{47.59, -122.35}, {47.67, -122.19}};
  // The two corners are put into the array at 1 and 2, and call 0x602021D makes one location that
  // covers all of them.
  SafeArray array(1, 2);
  for (int32_t index = 1; index <= 2; ++index) {
    array.PutElement(index, Variant::Object(LocationAt(map_, corners[index - 1].first,
                                                       corners[index - 1].second)));
  }
  const DispatchDriver covering(map_.CallObject(0x602021D, {Variant::Array(std::move(array))}));
  covering.Call(kShow);
  for (const auto& [latitude, longitude] : corners) {
    const DispatchRef corner = LocationAt(map_, latitude, longitude);
    EXPECT_GE(ScreenX(corner), 0);
    EXPECT_LT(ScreenX(corner), 400);
    EXPECT_GE(ScreenY(corner), 0);
    EXPECT_LT(ScreenY(corner), 300);
  }
  // Tight: the wider extent fills most of the window.
  EXPECT_GT(ScreenX(LocationAt(map_, 47.67, -122.19)) - ScreenX(LocationAt(map_, 47.59, -122.35)),
            300);
  // Anything but an array of locations is refused.
  EXPECT_THROW(map_.Call(0x602021D, {Variant::I4(1)}), DispatchException);
}

TEST_F(EngineMapTest, ObjectsUnderAPixelNameStreetsPlacesAndAreas) {
  LookAt(47.6, -122.3375, 10.0);
  using Found = std::vector<std::pair<std::string, int32_t>>;
  // Ten objects lie under the pixel, in this order: the street, then ever larger areas, then the
  // time zone at the end.
  EXPECT_EQ(ObjectsAt(47.6, -122.3375), (Found{{"Main St", 3},
                                               {"98101", 12},
                                               {"101.00", 9},
                                               {"Alder Creek", 8},
                                               {"King County", 17},
                                               {"Seattle-Bellevue-Everett, WA PMSA", 10},
                                               {"Washington", 18},
                                               {"West", 13},
                                               {"United States", 2},
                                               {"GMT-08:00 Pacific Time", -1}}));
  // Open water: nothing.
  EXPECT_EQ(ObjectsAt(47.635, -122.265), Found{});

  // The street's address at the point, with a house number of its side's range: the pixel's
  // centre lies just south of the street, on its right (even) side going east.
  const DispatchRef location = LocationAt(map_, 47.6, -122.3375);
  const DispatchDriver objects(map_.CallObject(
      kObjectsAtPixel, {Variant::I4(ScreenX(location)), Variant::I4(ScreenY(location))}));
  // The index is passed by reference here, which the collection accepts just as it accepts a plain
  // I4.
  Variant index = Variant::I4(1);
  const DispatchDriver street(objects.GetObject(0, {Variant::Ref(&index)}));
  // Member 0x6000902 of the street gives its address at the pixel; the address's parts are read
  // one by one below, and member 0 joins them all.
  const DispatchDriver address(street.GetObject(0x6000902));
  EXPECT_EQ(address.GetText(0x6002601), "126 Main St");
  EXPECT_EQ(address.GetText(0x6002602), "Alder Creek");
  EXPECT_EQ(address.GetText(0x6002604), "Washington");
  EXPECT_EQ(address.GetText(0x6002605), "98101");
  EXPECT_EQ(address.GetText(0), "126 Main St, Alder Creek, Washington 98101");
  // An area has no street address.
  EXPECT_FALSE(DispatchDriver(objects.GetObject(0, {Variant::I4(2)})).GetObject(0x6000902));
  // The collection is read from 1 to its count of 10, so both 0 and 11 are refused.
  EXPECT_THROW(objects.GetObject(0, {Variant::I4(0)}), DispatchException);
  EXPECT_THROW(objects.GetObject(0, {Variant::I4(11)}), DispatchException);
}

TEST_F(EngineMapTest, PlacesFollowTheirCategorysVisibility) {
  LookAt(47.6002, -122.3450, 10.0);
  // The restaurant is the first object under its pixel while its category is shown.
  EXPECT_EQ(ObjectsAt(47.6002, -122.3450).front(),
            (std::pair<std::string, int32_t>{"Harbor Grill", -1}));

  const DispatchDriver categories(map_.GetObject(0x600020B));
  // Category 1 is Restaurants and starts visible under member 0x6000116, while category 5 starts
  // hidden.
  ASSERT_EQ(categories.GetI4(kCount), 6);
  const DispatchDriver restaurants(categories.GetObject(0, {Variant::I4(1)}));
  EXPECT_EQ(restaurants.GetText(-800), "Restaurants");
  EXPECT_TRUE(restaurants.GetBool(0x6000116));
  EXPECT_FALSE(DispatchDriver(categories.GetObject(0, {Variant::I4(5)})).GetBool(0x6000116));
  // Hiding the category takes the restaurant away from the objects under its pixel.
  restaurants.Put(0x6000116, Variant::Bool(false));
  EXPECT_NE(ObjectsAt(47.6002, -122.3450).front().first, "Harbor Grill");
  // A newly fetched categories collection still reports the category as hidden, so the setting is
  // kept on the map and not in the object that was first handed out.
  EXPECT_FALSE(
      DispatchDriver(DispatchDriver(map_.GetObject(0x600020B)).GetObject(0, {Variant::I4(1)}))
          .GetBool(0x6000116));
}

TEST_F(EngineMapTest, MarkersKeepTheirDisplayPropertiesUntilDeleted) {
  // Call 0x6020220 puts a marker at a location with the given name, and the name is then read back
  // through member -800.
  const DispatchDriver marker(map_.CallObject(
      0x6020220, {Variant::Object(LocationAt(map_, 47.6, -122.33)), Variant::Text("Here")}));
  EXPECT_EQ(marker.GetText(-800), "Here");
  marker.Put(0x6000803, Variant::I4(2));
  // Each display property written here reads back unchanged while the marker exists.
  marker.Put(0x6000802, Variant::Text(marker.GetText(-800)));
  marker.Put(0x6000801, Variant::Bool(true));
  EXPECT_EQ(marker.GetI4(0x6000803), 2);
  EXPECT_EQ(marker.GetText(0x6000802), "Here");
  EXPECT_TRUE(marker.GetBool(0x6000801));
  // After member -801 deletes the marker, the marker object still exists, but each property read
  // raises the "pushpin has been deleted" error.
  marker.Call(-801);
  try {
    marker.GetI4(0x6000803);
    ADD_FAILURE() << "a deleted marker answered";
  } catch (const DispatchException& error) {
    EXPECT_EQ(error.description(), "The pushpin has been deleted.");
  }
}

TEST_F(EngineMapTest, TheStartUpPaneEmptiesWhenEachItemIsClosed) {
  const DispatchDriver startup(map_.GetObject(0x6000011));
  const DispatchDriver items(startup.GetObject(0x600010E));
  // The start-up pane of a new map holds two items.
  const int32_t count = items.GetI4(kCount);
  EXPECT_EQ(count, 2);
  // Closing item 1 on each pass works because every close moves the remaining items up, so the
  // pass count is read before any item is closed.
  for (int32_t pass = 0; pass < count; ++pass) {
    startup.Call(0x6022902, {Variant::Object(items.GetObject(0, {Variant::I4(1)}))});
  }
  EXPECT_EQ(items.GetI4(kCount), 0);
  // Passing something that is not one of the pane's items, here the map itself, is refused.
  EXPECT_THROW(startup.Call(0x6022902, {Variant::Object(map_.object())}), DispatchException);
}

TEST_F(EngineMapTest, MapsAndLocationsAreReleasedWhenDropped) {
  // Each map and location lives exactly as long as its references: a map object made anew
  // after the last reference is gone answers for the same map.
  const DispatchRef location = LocationAt(map_, 47.6, -122.33);
  // A location keeps its parent map object alive, so the map is still reachable through the
  // location.
  const DispatchRef parent = DispatchDriver(location).GetObject(-803);
  EXPECT_EQ(parent, map_.object());
  // The test's own reference is dropped; a map object then fetched through the location is the
  // same object as the control's active map.
  map_.Release();
  const DispatchDriver again(DispatchDriver(location).GetObject(-803));
  EXPECT_EQ(again.object(), engine_.GetObject(1));
}

TEST_F(EngineMapTest, DriveTimeZonesFollowTheRoadsAndTheirTime) {
  const DispatchDriver shapes(map_.GetObject(0x600020A));
  // Each call to 0x6021104 adds a drive-time zone around the restaurant's location and returns the
  // distance from there to the zone's farthest vertex, in miles, the default unit.
  const auto zone_reach = [&](double minutes) {
    const DispatchDriver zone(
        shapes.CallObject(0x6021104, {Variant::Object(LocationAt(map_, 47.6002, -122.345)),
                                      Variant::R8(minutes * 0.0006944445)}));
    const Variant vertices = zone.Get(0x6001205);
    const SafeArray* array = vertices.array();
    EXPECT_NE(array, nullptr);
    int32_t lower = -1, upper = -1;
    array->GetLBound(1, &lower);
    array->GetUBound(1, &upper);
    // The vertex array starts at 0 and holds at least three vertices, enough to form a polygon.
    EXPECT_EQ(lower, 0);
    EXPECT_GE(upper - lower + 1, 3);
    double farthest = 0;
    // Each vertex element is passed straight to the distance call in place of a location.
    for (int32_t i = lower; i <= upper; ++i) {
      farthest = std::max(
          farthest, map_.Call(kDistance,
                              {*array->At(i), Variant::Object(LocationAt(map_, 47.6002, -122.345))})
                        .r8());
    }
    return farthest;
  };
  const double short_reach = zone_reach(2);
  const double long_reach = zone_reach(10);
  EXPECT_GT(long_reach, short_reach);
  // No road is faster than 105 km/h: ten minutes reach at most 17.5 km (10.9 miles).
  EXPECT_LT(long_reach, 10.9 + 0.2);
  // The two zones made above are both kept in the shapes collection.
  EXPECT_EQ(shapes.GetI4(kCount), 2);

  const DispatchDriver first(shapes.GetObject(0, {Variant::I4(1)}));
  // Deleting a zone shrinks the collection, and reading the deleted zone's vertices raises an
  // error.
  first.Call(-801);
  EXPECT_EQ(shapes.GetI4(kCount), 1);
  EXPECT_THROW(first.Get(0x6001205), DispatchException);

  // Far from every road.
  try {
    // A location with no road near it cannot have a zone, and the call raises an error instead of
    // giving back an empty shape.
    shapes.Call(0x6021104, {Variant::Object(LocationAt(map_, 47.0, -124.0)), Variant::R8(0.01)});
    ADD_FAILURE() << "a zone without roads";
  } catch (const DispatchException& error) {
    EXPECT_EQ(error.description(),
              "Unable to create a drive-time zone: there is no road near the location.");
  }
}

TEST_F(EngineMapTest, CreatingAndReleasingMapsAndLocationsLeavesTheHeapFlat) {
  // Under the address sanitizer, freed blocks are held back, so the heap would grow anyway and the
  // check cannot hold.
  if (test_support::UnderAddressSanitizer())
    GTEST_SKIP() << "freed memory stays in quarantine";
  // One cycle makes a map and two locations, one by position and one by pixel, and uses them in a
  // distance call. All of them are released when the lambda returns.
  const auto cycle = [this] {
    const DispatchDriver map = NewMap(1);
    const Variant a = Variant::Object(LocationAt(map, 47.6, -122.3));
    const Variant b =
        Variant::Object(map.CallObject(kLocationAtPixel, {Variant::I4(3), Variant::I4(4)}));
    map.Call(kDistance, {a, b});
  };
  // The first cycle runs before the measurement so that allocations made once, on first use, do
  // not count as growth.
  cycle();
  const size_t before = mallinfo2().uordblks;
  for (int i = 0; i < 1000; ++i)
    cycle();
  // A thousand cycles may grow the heap's in-use bytes by less than 16 KiB, a few bytes per cycle
  // at most, so no map or location is kept after its release.
  EXPECT_LT(mallinfo2().uordblks, before + 16 * 1024);
}

}  // namespace
}  // namespace engine_test
