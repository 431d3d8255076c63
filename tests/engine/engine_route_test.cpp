// The route: stops, calculating it over the fixture world's roads, its directions, the driver's
// profile, and the route drawn on the map.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/com/dispatch_error.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/input.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_coordinates.h"
#include "tests/engine/engine_fixture.h"

namespace engine_test {
namespace {

using platform::com::DispatchDriver;
using platform::com::DispatchException;
using platform::com::DispatchRef;
using platform::com::Variant;

// Drives a route through the dispatch interface of a fresh map per test: SetUp starts the engine,
// makes the map and takes its route and the route's stop collection, and each test adds stops,
// calls the calculate member, then reads totals and the direction list. The distance cannot be
// read until a calculation succeeds, and reordering the stops or changing a profile speed drops
// the calculated state again. Times are day fractions of the date type, so 8.0 / 24 is 08:00 and
// kMinute is one minute.
constexpr int kCount = 0x6000019;
constexpr int kDistance = 0x6000A04;
constexpr int kTripTime = 0x6000A06;
constexpr int kDrivingTime = 0x6000A05;
constexpr int kCalculate = 0x6020A07;
constexpr int kCalculated = 0x6000A02;
constexpr int kDirections = 0x6001B02;
constexpr int kStartTime = 0x6001B05;
constexpr int kType = 0x6000701;
constexpr double kMinute = 1.0 / 1440;

struct Direction {
  std::string text;
  std::string road;
  double distance;
  double duration;
  double start;
  int32_t type;
};

class EngineRouteTest : public EngineTest {
 protected:
  // route_ comes from the map and stops_ from the route, so stops added through stops_ are the
  // ones the route calculates.
  void SetUp() override {
    StartEngine();
    map_ = NewMap(1);
    route_ = DispatchDriver(map_.GetObject(0x6000214));
    stops_ = DispatchDriver(route_.GetObject(0x6000A01));
  }
  DispatchDriver AddStop(double latitude, double longitude, const std::string& name) {
    return DispatchDriver(stops_.CallObject(
        0x6020024, {Variant::Object(LocationAt(map_, latitude, longitude)), Variant::Text(name)}));
  }
  // The location of the first result of an address search.
  DispatchRef Address(const std::string& street, const std::string& city) {
    const DispatchDriver results(
        map_.CallObject(0x602020D, {Variant::Text(street), Variant::Text(city), Variant::Text(""),
                                    Variant::Text(""), Variant::Text("")}));
    // Collections are indexed from 1 through default member 0, so index 1 is the first result; its
    // member 0x6000016 is taken as the location.
    return DispatchDriver(results.GetObject(0, {Variant::I4(1)})).GetObject(0x6000016);
  }
  // The count is read back from the collection each pass, and indices run from 1 to that count.
  std::vector<Direction> Directions() {
    const DispatchDriver directions(route_.GetObject(kDirections));
    std::vector<Direction> all;
    for (int32_t i = 1; i <= directions.GetI4(kCount); ++i) {
      const DispatchDriver direction(directions.GetObject(0, {Variant::I4(i)}));
      all.push_back({direction.GetText(0), direction.GetText(0x6001B03), direction.GetR8(0x6000A04),
                     direction.GetR8(0x6001B06), direction.Get(kStartTime).r8(),
                     direction.GetI4(kType)});
    }
    return all;
  }
  // Gives the description of the DispatchException a call raises, or "(no error)" when it
  // succeeds, so an unexpected success shows up as a string mismatch.
  std::string Failure(const DispatchDriver& object, int member) {
    try {
      object.Call(member);
    } catch (const DispatchException& error) {
      return error.description();
    }
    return "(no error)";
  }
  // Type 9 is the type the tests expect of the departure entry, so entries of that type are left
  // out and only the other entries count as driving a road.
  static bool Drives(const std::vector<Direction>& directions, const std::string& road) {
    for (const Direction& direction : directions) {
      if (direction.type != 9 && direction.road == road)
        return true;
    }
    return false;
  }

  DispatchDriver map_;
  DispatchDriver route_;
  DispatchDriver stops_;
};

TEST_F(EngineRouteTest, ARouteBetweenTwoAddressesFollowsTheRoads) {
  const DispatchRef from = Address("151 Main St", "Alder Creek");
  const DispatchRef to = Address("43 Birch St", "Birchfield");
  stops_.Call(0x6020024, {Variant::Object(from), Variant::Text("1")});
  stops_.Call(0x6020024, {Variant::Object(to), Variant::Text("2")});
  EXPECT_FALSE(route_.GetBool(kCalculated));
  EXPECT_FALSE(route_.GetObject(kDirections));
  route_.Call(kCalculate);
  ASSERT_TRUE(route_.GetBool(kCalculated));

  const double miles = route_.GetR8(kDistance);
  // Straight-line miles between the addresses: the road route can be no shorter, and on these
  // roads is expected to stay under twice as long.
  const double straight = map_.Call(0x6020203, {Variant::Object(from), Variant::Object(to)}).r8();
  EXPECT_GE(miles, straight);
  EXPECT_LT(miles, 2 * straight);
  // Engine member 4 set to 1 reports the same route in kilometres, miles × 1.609344; setting it
  // back to 0 keeps the later checks in miles.
  engine_.Put(4, Variant::I4(1));
  EXPECT_NEAR(route_.GetR8(kDistance), miles * 1.609344, 1e-9);
  engine_.Put(4, Variant::I4(0));

  const std::vector<Direction> directions = Directions();
  ASSERT_GE(directions.size(), 4u);
  EXPECT_EQ(directions.front().text, "Depart 1");
  EXPECT_EQ(directions.back().text, "Arrive 2");
  EXPECT_EQ(directions.front().type, 9);
  EXPECT_EQ(directions.front().distance, 0);
  EXPECT_EQ(directions[1].text.rfind("Head ", 0), 0u) << directions[1].text;
  for (const char* road : {"Main St", "I-5", "SR 520", "Bellevue Way", "Birch St"})
    EXPECT_TRUE(Drives(directions, road)) << road;
  double distance = 0, duration = 0;
  for (size_t i = 0; i < directions.size(); ++i) {
    distance += directions[i].distance;
    duration += directions[i].duration;
    // Each step starts where the previous one ended, at the previous start plus its duration.
    if (i > 0) {
      EXPECT_NEAR(directions[i].start, directions[i - 1].start + directions[i - 1].duration, 1e-9)
          << directions[i].text;
    }
  }
  EXPECT_NEAR(distance, miles, 1e-9);
  EXPECT_NEAR(duration, route_.GetR8(kDrivingTime), 1e-12);
  EXPECT_NEAR(route_.GetR8(kTripTime), route_.GetR8(kDrivingTime), 1e-12);
  // Leaving at 08:00 by default; some 14 km, most of them at 90 and 105 km/h.
  EXPECT_NEAR(directions.front().start, 8.0 / 24, 1e-12);
  // About 14 km at 90 to 105 km/h is roughly 8 to 9 minutes, so 8 to 15 minutes leaves room for
  // slower streets at each end.
  EXPECT_GT(route_.GetR8(kDrivingTime), 8 * kMinute);
  EXPECT_LT(route_.GetR8(kDrivingTime), 15 * kMinute);

  // The stop of a stop's direction, and the location that shows the whole route.
  const DispatchDriver last(
      DispatchDriver(route_.GetObject(kDirections))
          .GetObject(0, {Variant::I4(static_cast<int32_t>(directions.size()))}));
  EXPECT_EQ(DispatchDriver(last.GetObject(0x6001B07)).GetText(-800), "2");
  const DispatchDriver whole(DispatchDriver(route_.GetObject(kDirections)).GetObject(0x6000016));
  // Assigning the directions' location to the map's location moves the view; both ends then fall
  // inside the 400 × 300 pixel window.
  map_.PutRef(0x6000016, Variant::Object(whole.object()));
  for (const DispatchRef& end : {from, to}) {
    const int32_t x = map_.Call(0x602020F, {Variant::Object(end)}).i4();
    const int32_t y = map_.Call(0x602021A, {Variant::Object(end)}).i4();
    EXPECT_TRUE(x >= 0 && x < 400 && y >= 0 && y < 300) << x << "," << y;
  }

  // The shortest way is no longer and no quicker than the quickest.
  const double quickest_time = route_.GetR8(kDrivingTime);
  const DispatchDriver first(stops_.GetObject(0, {Variant::I4(1)}));
  // Setting this stop member to 1 changes the next calculation, whose distance and time are
  // compared with the quickest route; 3 is refused and 1 stays.
  first.Put(0x6000C06, Variant::I4(1));
  route_.Call(kCalculate);
  EXPECT_LE(route_.GetR8(kDistance), miles);
  EXPECT_GE(route_.GetR8(kDrivingTime), quickest_time);
  EXPECT_THROW(first.Put(0x6000C06, Variant::I4(3)), DispatchException);
  EXPECT_EQ(first.GetI4(0x6000C06), 1);
}

TEST_F(EngineRouteTest, OneWayRoadsAreDrivenOneWayOnly) {
  // Market St runs one way, eastwards, between 3rd Ave and Creek Rd.
  AddStop(47.605, -122.323, "West");
  AddStop(47.605, -122.302, "East");
  route_.Call(kCalculate);
  const double eastwards = route_.GetR8(kDistance);
  const std::vector<Direction> east = Directions();
  ASSERT_EQ(east.size(), 3u);
  EXPECT_EQ(east[1].text, "Head East on Market St");

  // Member 0x6020A08 empties the stop list, so the same points can be added in the opposite order.
  route_.Call(0x6020A08);
  AddStop(47.605, -122.302, "East");
  AddStop(47.605, -122.323, "West");
  route_.Call(kCalculate);
  const std::vector<Direction> west = Directions();
  // Going west cannot use Market St against its direction, so the route detours by Creek Rd and
  // 3rd Ave and is more than half as long again.
  EXPECT_GT(route_.GetR8(kDistance), 1.5 * eastwards);
  EXPECT_TRUE(Drives(west, "Creek Rd"));
  EXPECT_TRUE(Drives(west, "3rd Ave"));
  for (const Direction& direction : west) {
    if (direction.road == "Market St") {
      EXPECT_EQ(direction.text.find("West"), std::string::npos) << direction.text;
    }
  }
}

// The stop list gains one problem at a time and the message follows: too few stops, a stop far
// from any road, then two stops with no road between them.
TEST_F(EngineRouteTest, RoutesThatCannotBeCalculatedFailWithTheirReasons) {
  EXPECT_EQ(Failure(route_, kCalculate),
            "Unable to get directions: a route needs at least two stops.");
  AddStop(47.6, -122.34, "1");
  EXPECT_EQ(Failure(route_, kCalculate),
            "Unable to get directions: a route needs at least two stops.");
  EXPECT_EQ(Failure(route_, kDistance), "The route has not been calculated.");
  const DispatchDriver far = AddStop(47.2, -121.2, "2");  // in the county, far from any road
  EXPECT_EQ(Failure(route_, kCalculate),
            "Unable to get directions: there is no road near the stop \"2\".");
  // Member -801 deletes the stop, so reading its name fails and stops 1 and 3 are left.
  far.Call(-801);
  EXPECT_EQ(Failure(far, -800), "The stop has been deleted.");
  AddStop(47.63, -122.29, "3");  // on Lake Way, which meets no other road
  EXPECT_EQ(Failure(route_, kCalculate),
            "Unable to get directions: no road leads from the stop \"1\" to the stop \"3\".");
  // The failed calculation leaves the route uncalculated and keeps both remaining stops.
  EXPECT_FALSE(route_.GetBool(kCalculated));
  EXPECT_EQ(stops_.GetI4(kCount), 2);
  try {
    stops_.GetObject(0, {Variant::I4(3)});
    ADD_FAILURE();
  } catch (const DispatchException& error) {
    EXPECT_EQ(error.description(), "The index 3 is out of range (1 to 2).");
  }
}

TEST_F(EngineRouteTest, StopsInBetweenAreOptimisedAndTheirTimeCounts) {
  AddStop(47.6, -122.345, "1");   // Alder Creek, Main St
  AddStop(47.655, -122.21, "2");  // Birchfield, Main St
  AddStop(47.61, -122.335, "3");  // Alder Creek, Pine St
  AddStop(47.66, -122.215, "4");  // Birchfield, Birch St
  // In the order 1, 2, 3, 4 the trip crosses between the two towns three times.
  route_.Call(kCalculate);
  const double unordered = route_.GetR8(kDrivingTime);
  // Member 0x6020B02 reorders the stops: both Alder Creek stops first, then both Birchfield ones,
  // with the ends unchanged; the route must be calculated again.
  stops_.Call(0x6020B02);
  EXPECT_FALSE(route_.GetBool(kCalculated));
  std::string order;
  for (int32_t i = 1; i <= 4; ++i)
    order += DispatchDriver(stops_.GetObject(0, {Variant::I4(i)})).GetText(-800);
  EXPECT_EQ(order, "1324");

  const DispatchDriver waiting(stops_.GetObject(0, {Variant::I4(2)}));
  // After reordering, index 2 is stop "3"; its 15-minute wait adds to the trip time but not the
  // driving time, and its departure (0x6000C03) falls 15 minutes after its arrival (0x6000C02).
  waiting.Put(0x6000C04, Variant::R8(15 * kMinute));
  route_.Call(kCalculate);
  const double driving = route_.GetR8(kDrivingTime);
  EXPECT_LT(driving, unordered);
  EXPECT_NEAR(route_.GetR8(kTripTime), driving + 15 * kMinute, 1e-12);
  EXPECT_NEAR(waiting.Get(0x6000C03).r8() - waiting.Get(0x6000C02).r8(), 15 * kMinute, 1e-12);

  // Clearing the stops also uncalculates the route and deletes the stop objects, so the driver
  // kept from before fails.
  route_.Call(0x6020A08);
  EXPECT_EQ(stops_.GetI4(kCount), 0);
  EXPECT_FALSE(route_.GetBool(kCalculated));
  EXPECT_EQ(Failure(waiting, -800), "The stop has been deleted.");
}

TEST_F(EngineRouteTest, TheDriverProfileSetsSpeedsAndTheDrivingDay) {
  const DispatchDriver profile(route_.GetObject(0x6000A0A));
  const auto speed = [&profile](int32_t road_class) {
    return profile.Get(0x6001E12, {Variant::I4(road_class)}).i4();
  };
  // Miles per hour by default; once member 4 is 1, class 1 reads 105 km/h, and kilometres stay for
  // the rest of this test.
  EXPECT_EQ(speed(1), 65);  // 105 km/h in miles per hour
  engine_.Put(4, Variant::I4(1));
  EXPECT_EQ(speed(1), 105);
  EXPECT_EQ(speed(5), 40);

  // A route along Main St only: a fifth of the way faster at 50 km/h than at 40.
  AddStop(47.6, -122.345, "1");
  AddStop(47.6, -122.335, "2");
  route_.Call(kCalculate);
  const double at_40 = route_.GetR8(kDrivingTime);
  // Main St is class 5; raising it from 40 to 50 uncalculates the route, and the new time is 40 /
  // 50 = 0.8 of the old one.
  profile.Put(0x6001E12, Variant::I4(50), {Variant::I4(5)});
  EXPECT_FALSE(route_.GetBool(kCalculated));
  route_.Call(kCalculate);
  EXPECT_NEAR(route_.GetR8(kDrivingTime), at_40 * 40 / 50, 1e-12);
  // Refused: classes 0 and 10, and speeds of 0 and 201 for class 5.
  for (const auto& [road_class, value] : {std::pair{0, 50}, {10, 50}, {5, 0}, {5, 201}}) {
    EXPECT_THROW(profile.Put(0x6001E12, Variant::I4(value), {Variant::I4(road_class)}),
                 DispatchException);
  }
  profile.Call(0x6021E14);
  EXPECT_EQ(speed(5), 40);

  // Driving only from 09:00 to 17:00: leaving at 08:00 waits an hour.
  profile.Put(0x6001E04, Variant::Bool(true));
  profile.Put(0x6001B05, Variant::Date(9.0 / 24));
  profile.Put(0x6001E02, Variant::Date(17.0 / 24));
  route_.Call(kCalculate);
  std::vector<Direction> directions = Directions();
  // The first step after departure is held back from the default 08:00 to 09:00; that hour, 1.0 /
  // 24 of a day, appears in the trip time only.
  EXPECT_NEAR(directions[1].start, 9.0 / 24, 1e-12);
  EXPECT_NEAR(route_.GetR8(kTripTime), route_.GetR8(kDrivingTime) + 1.0 / 24, 1e-12);

  // Arriving by 12:00 on the last stop plans the trip backwards.
  const DispatchDriver last(stops_.GetObject(0, {Variant::I4(2)}));
  // An arrival time on the last stop ends the route there at 12:00; a departure time on the same
  // stop is refused.
  last.Put(0x6000C02, Variant::Date(12.0 / 24));
  EXPECT_THROW(last.Put(0x6000C03, Variant::Date(0.5)), DispatchException);
  route_.Call(kCalculate);
  directions = Directions();
  EXPECT_NEAR(directions.back().start, 12.0 / 24, 1e-12);
  // If driving takes about ten minutes, 0.0069 of a day, the first stop departs at 0.5 − 0.0069 ≈
  // 0.4931.
  EXPECT_NEAR(DispatchDriver(stops_.GetObject(0, {Variant::I4(1)})).Get(0x6000C03).r8(),
              12.0 / 24 - route_.GetR8(kDrivingTime), 1e-12);
}

TEST_F(EngineRouteTest, TimesBeforeTheFirstDayCountForwardFromMidnight) {
  // 29 December 1899, 06:00 is -1.25: later that morning is -1.25 - (time since 06:00).
  const DispatchDriver first = AddStop(47.6, -122.345, "1");
  AddStop(47.6, -122.335, "2");
  // If driving takes 0.01 of a day, the last entry starts at -1.25 - 0.01 = -1.26, which on this
  // scale is later in that same morning.
  first.Put(0x6000C03, Variant::Date(-1.25));
  route_.Call(kCalculate);
  const std::vector<Direction> directions = Directions();
  EXPECT_EQ(directions[1].start, -1.25);
  EXPECT_NEAR(directions.back().start, -1.25 - route_.GetR8(kDrivingTime), 1e-12);
  EXPECT_NEAR(route_.GetR8(kTripTime), route_.GetR8(kDrivingTime), 1e-12);
}

TEST_F(EngineRouteTest, TheCalculatedRouteIsDrawnOnTheMap) {
  AddStop(47.6, -122.345, "1");
  AddStop(47.61, -122.335, "2");
  DispatchDriver(LocationAt(map_, 47.605, -122.34, 3.0)).Call(0x6020018);
  // Copies the view to the clipboard again on each call, so the colour read at the location's
  // pixel reflects anything drawn since the last copy.
  const auto pixel_at = [this](double latitude, double longitude) {
    const Variant location = Variant::Object(LocationAt(map_, latitude, longitude));
    map_.Call(0x6020202);
    EXPECT_TRUE(platform::ui::OpenClipboard(host_));
    const platform::gfx::Bitmap* bitmap = platform::ui::GetClipboardData(platform::ui::kCfBitmap);
    const platform::gfx::ColorRef color = bitmap->GetPixel(map_.Call(0x602020F, {location}).i4(),
                                                           map_.Call(0x602021A, {location}).i4());
    platform::ui::CloseClipboard();
    return color;
  };
  // Along 1st Ave between the two stops.
  const platform::gfx::ColorRef before = pixel_at(47.605, -122.34);
  route_.Call(kCalculate);
  EXPECT_NE(before, platform::gfx::Rgb(40, 90, 220));
  EXPECT_EQ(pixel_at(47.605, -122.34), platform::gfx::Rgb(40, 90, 220));
  EXPECT_EQ(pixel_at(47.6, -122.345), platform::gfx::Rgb(40, 170, 60));  // a stop
}

TEST_F(EngineRouteTest, ADraggedStopIsPutDownOnTheNearestRoad) {
  // A third of a kilometre north of Main St, in the view at an altitude of a mile.
  const DispatchDriver stop = AddStop(47.603, -122.345, "Start");
  DispatchDriver(LocationAt(map_, 47.603, -122.345, 1.0)).Call(0x6020018);
  stop.Call(0x602001F);
  // Member 0x6000C01 is the stop's location; its pixel is turned into screen coordinates because
  // the injected mouse input uses screen positions.
  const Variant at = Variant::Object(stop.GetObject(0x6000C01));
  platform::gfx::Point point{map_.Call(0x602020F, {at}).i4(), map_.Call(0x602021A, {at}).i4()};
  ASSERT_TRUE(platform::ui::ClientToScreen(control_.window, &point));
  // Picked up beside the symbol and moved ten pixels right and down.
  platform::ui::SetCapture(control_.window);
  using platform::ui::MouseInput;
  platform::ui::SendMouseInput(MouseInput::kLeftDown, point.x + 10, point.y + 10);
  platform::ui::SendMouseInput(MouseInput::kMove, point.x + 20, point.y + 20);
  platform::ui::SendMouseInput(MouseInput::kLeftUp, point.x + 20, point.y + 20);
  platform::ui::ReleaseCapture();
  platform::ui::Msg message;
  // Pumps the queued messages so the control handles the injected drag before the stop's location
  // is read.
  while (platform::ui::PeekMessage(&message, 0, 0, 0, platform::ui::kPmRemove))
    platform::ui::DispatchMessage(&message);
  // On Main St, ten pixels (16 metres) east of where it was.
  const DispatchRef moved = stop.GetObject(0x6000C01);
  const double miles = map_.Call(0x6020203, {Variant::Object(moved),
                                             Variant::Object(LocationAt(map_, 47.6, -122.3448))})
                           .r8();
  // 0.003 miles is about 5 metres, so the stop must have been put down on Main St rather than
  // where the pointer was released.
  EXPECT_LT(miles, 0.003);
}

}  // namespace
}  // namespace engine_test
