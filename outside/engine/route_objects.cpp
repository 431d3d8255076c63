// The map's route: its stops, the driver's profile, calculating it over the roads, and the
// directions of the calculated route.
#include <algorithm>
#include <cmath>

#include "outside/engine/engine_errors.h"
#include "outside/engine/engine_objects.h"
#include "outside/engine/member_ids.h"
#include "outside/engine/road_network.h"
#include "outside/engine/route_schedule.h"
#include "platform/com/dispatch_object.h"

namespace engine {

using platform::com::Arguments;
using platform::com::DispatchObject;
using platform::com::DispatchRef;
using platform::com::DispId;
using platform::com::IsPut;
using platform::com::Variant;

namespace {

// Distances and road speeds are read and written in the map control's unit, falling back to miles
// when the map has no control.
int32_t UnitOf(const MapState& map) {
  return map.control ? map.control->distance_unit : kUnitMiles;
}

// Any change to the route or to what it is calculated from discards the calculated route.
void Changed(MapState& map) {
  // With the result reset, Calculated reads false, Directions returns nothing and the distance and
  // time members fail until Calculate runs again. Direction objects handed out earlier keep their
  // own shared result and still describe the old calculation.
  map.route->result.reset();
}

// Fails with kBadArgument when the argument's object does not give a location.
LocationValue LocationArgument(const Arguments& arguments, size_t index) {
  const std::optional<LocationValue> location = LocationOf(arguments.Object(index));
  if (!location)
    Fail(EngineError::kBadArgument, "The argument is not a location.");
  return *location;
}

// The date is written with the `!isfinite` test first, so NaN and infinities fail before the
// magnitude test, which rejects anything beyond 3e6 either side of zero.
double DateArgument(const Arguments& arguments, size_t index) {
  const double date = arguments.R8(index);
  if (!std::isfinite(date) || std::fabs(date) > 3e6)
    Fail(EngineError::kBadArgument, "The argument is not a valid date.");
  return date;
}

// Declared noreturn so that a getter such as Time can end with this call and need no return value
// after it.
[[noreturn]] void NotCalculated() {
  Fail(EngineError::kNoRoute, "The route has not been calculated.");
}

// One stop as a scripting object. It shares the map and the stop, so it stays usable after the
// stop leaves the route, and then every call fails through the deleted flag.
class StopObject : public DispatchObject {
 public:
  StopObject(std::shared_ptr<MapState> map, std::shared_ptr<StopState> stop)
      : map_(std::move(map)), stop_(std::move(stop)) {}

 protected:
  Variant Call(DispId member, uint16_t kind, const Arguments& arguments) override {
    StopState& stop = *stop_;
    RouteState& route = *map_->route;
    // Delete and the route's Clear set this flag. Another StopObject for the same stop, for
    // example one from a direction, fails here as well.
    if (stop.deleted)
      Fail(EngineError::kDeleted, "The stop has been deleted.");
    const bool put = IsPut(kind);
    // For a put, the new value is the last argument, after any index arguments.
    const size_t last = arguments.size() - 1;
    switch (member) {
      case platform::com::kDispIdName:
        if (!put)
          return Variant::Text(stop.name);
        stop.name = arguments.Text(last);
        Changed(*map_);
        return {};
      case stop::kLocation: {
        if (!put)
          return Variant::Object(MakeLocation(map_, stop.position, stop.altitude_km));
        const LocationValue location = LocationArgument(arguments, last);
        stop.position = location.position;
        stop.altitude_km = location.altitude_km;
        Changed(*map_);
        return {};
      }
      // Selecting does not call Changed: the selection plays no part in calculating the route.
      case stop::kSelect:
        route.selected = stop_;
        return {};
      case stop::kDuration: {
        if (!put)
          return Variant::R8(stop.duration_days);
        const double days = arguments.R8(last);
        // The test is written negated so that a NaN duration fails too. A plain `days < 0 || days
        // > 30` test would let NaN through.
        if (!(days >= 0 && days <= 30))
          Fail(EngineError::kBadArgument, "The time at a stop must be from 0 to 30 days.");
        stop.duration_days = days;
        Changed(*map_);
        return {};
      }
      case stop::kPreference: {
        if (!put)
          return Variant::I4(stop.preference);
        const int32_t preference = arguments.I4(last);
        // The message names the values 0 to 2; the check itself is against the two constants that
        // bound the range.
        if (preference < kPreferQuickest || preference > kPreferMainRoads) {
          Fail(EngineError::kBadArgument,
               "The segment preference must be 0 (quickest), 1 (shortest) or 2 (preferred "
               "roads).");
        }
        stop.preference = preference;
        Changed(*map_);
        return {};
      }
      case stop::kArrival:
      case stop::kDeparture:
        return Time(member == stop::kArrival, put, arguments);
      case platform::com::kDispIdDelete:
        stop.deleted = true;
        // Removal is by pointer identity, so only this stop goes, even if another stop has the
        // same name and position.
        std::erase(route.stops, stop_);
        if (route.selected == stop_)
          route.selected.reset();
        Changed(*map_);
        return {};
      default:
        platform::com::ThrowMemberNotFound();
    }
  }

 private:
  // The first stop's departure or the last stop's arrival plans the route's times; every stop's
  // times are known once the route is calculated.
  Variant Time(bool arrival, bool put, const Arguments& arguments) {
    RouteState& route = *map_->route;
    // In the code here a stop that is not deleted is still in route.stops, so front and back
    // exist. With stops A, B and C, only A can be planned by departure and only C by arrival.
    const bool planned = arrival ? route.stops.back() == stop_ : route.stops.front() == stop_;
    if (put) {
      if (!planned) {
        Fail(EngineError::kBadArgument, arrival
                                            ? "Only the last stop's arrival time can be set."
                                            : "Only the first stop's departure time can be set.");
      }
      route.planned_time = DateArgument(arguments, arguments.size() - 1);
      // There is one planned time for the whole route. Setting C's arrival replaces a departure
      // set on A, and A's departure is then known only from a calculation.
      route.planned_is_arrival = arrival;
      Changed(*map_);
      return {};
    }
    // The calculated result keeps its own list of stops, matched here by pointer, because the
    // route's order may have changed since it was calculated.
    if (const auto& result = route.result) {
      for (size_t i = 0; i < result->stops.size(); ++i) {
        if (result->stops[i] == stop_)
          return Variant::Date(DaysToDate(arrival ? result->arrival[i] : result->departure[i]));
      }
    }
    // Before a calculation, the time reads back only from the stop and the kind, arrival or
    // departure, that set it. Any other stop's time fails.
    if (planned && route.planned_is_arrival == arrival)
      return Variant::Date(route.planned_time);
    NotCalculated();
  }

  std::shared_ptr<MapState> map_;
  std::shared_ptr<StopState> stop_;
};

// The inputs follow route.stops' order, and the indices QuickestOrder returns refer to that order.
std::vector<RouteStopInput> StopInputs(const RouteState& route) {
  std::vector<RouteStopInput> inputs;
  for (const auto& stop : route.stops)
    inputs.push_back({stop->position, stop->name, stop->preference});
  return inputs;
}

class StopsObject : public DispatchObject {
 public:
  explicit StopsObject(std::shared_ptr<MapState> map) : map_(std::move(map)) {}

 protected:
  Variant Call(DispId member, uint16_t, const Arguments& arguments) override {
    RouteState& route = *map_->route;
    switch (member) {
      case collection::kCount:
        return Variant::I4(static_cast<int32_t>(route.stops.size()));
      case collection::kItem: {
        arguments.Expect(1);
        const int32_t index = arguments.I4(0);
        // Items are numbered from 1. With three stops, Item(3) is route.stops[2], while Item(0)
        // and Item(4) fail with kBadIndex.
        if (index < 1 || static_cast<size_t>(index) > route.stops.size()) {
          Fail(EngineError::kBadIndex, "The index " + std::to_string(index) +
                                           " is out of range (1 to " +
                                           std::to_string(route.stops.size()) + ").");
        }
        return Variant::Object(
            DispatchRef(new StopObject(map_, route.stops[static_cast<size_t>(index) - 1])));
      }
      case stops::kAdd: {
        arguments.Expect(1, 2);
        const LocationValue location = LocationArgument(arguments, 0);
        auto stop = std::make_shared<StopState>();
        stop->position = location.position;
        stop->altitude_km = location.altitude_km;
        // The name is an optional second argument. Duration and preference keep StopState's
        // defaults.
        stop->name = arguments.Has(1) ? arguments.Text(1) : std::string();
        route.stops.push_back(stop);
        Changed(*map_);
        return Variant::Object(DispatchRef(new StopObject(map_, std::move(stop))));
      }
      case stops::kOptimise: {
        std::string error;
        const std::optional<std::vector<size_t>> order =
            QuickestOrder(*map_->index, map_->road_speeds_kmh, StopInputs(route), &error);
        if (!order)
          Fail(EngineError::kNoRoute, error);
        std::vector<std::shared_ptr<StopState>> reordered;
        for (const size_t index : *order)
          reordered.push_back(route.stops[index]);
        // Vectors of shared pointers compare by identity. When the quickest order is the current
        // one, the calculated route is kept.
        if (reordered != route.stops) {
          route.stops = std::move(reordered);
          Changed(*map_);
        }
        return {};
      }
      default:
        platform::com::ThrowMemberNotFound();
    }
  }

 private:
  std::shared_ptr<MapState> map_;
};

class DriverProfileObject : public DispatchObject {
 public:
  explicit DriverProfileObject(std::shared_ptr<MapState> map) : map_(std::move(map)) {}

 protected:
  Variant Call(DispId member, uint16_t kind, const Arguments& arguments) override {
    RouteState& route = *map_->route;
    const bool put = IsPut(kind);
    const size_t last = arguments.size() - 1;
    switch (member) {
      case profile::kRoadSpeed: {
        // The getter takes the class alone; the setter takes the class and the speed.
        arguments.Expect(put ? 2 : 1);
        const int32_t road_class = arguments.I4(0);
        if (road_class < 1 || road_class > 9)
          Fail(EngineError::kBadArgument, "The road class must be from 1 to 9.");
        double& speed_kmh = map_->road_speeds_kmh[road_class - 1];
        if (!put)
          return Variant::I4(
              static_cast<int32_t>(std::lround(FromKilometres(speed_kmh, UnitOf(*map_)))));
        const int32_t speed = arguments.I4(last);
        // The 1 to 200 range is checked in the map's unit before conversion to km/h, so the
        // allowed km/h depends on that unit. The getter rounds the stored km/h, converted back, to
        // a whole number.
        if (speed < 1 || speed > 200)
          Fail(EngineError::kBadArgument, "The speed must be from 1 to 200.");
        speed_kmh = ToKilometres(speed, UnitOf(*map_));
        Changed(*map_);
        return {};
      }
      case profile::kResetSpeeds:
        // Copies all nine default class speeds over the map's own speeds.
        std::copy(std::begin(kDefaultSpeedsKmh), std::end(kDefaultSpeedsKmh),
                  map_->road_speeds_kmh);
        Changed(*map_);
        return {};
      case profile::kDayLimited:
        if (!put)
          return Variant::Bool(route.day_limited);
        route.day_limited = arguments.Bool(last);
        Changed(*map_);
        return {};
      case profile::kDayStart:
      case profile::kDayEnd: {
        // The reference selects which of the route's two day times this call reads or writes.
        double& time = member == profile::kDayStart ? route.day_start : route.day_end;
        if (!put)
          return Variant::Date(time);
        time = DateArgument(arguments, last);
        Changed(*map_);
        return {};
      }
      default:
        platform::com::ThrowMemberNotFound();
    }
  }

 private:
  std::shared_ptr<MapState> map_;
};

// Holds the result it came from, so its step stays valid and unchanged after the route is changed
// or recalculated.
class DirectionObject : public DispatchObject {
 public:
  DirectionObject(std::shared_ptr<MapState> map, std::shared_ptr<const RouteResult> result,
                  size_t index)
      : map_(std::move(map)), result_(std::move(result)), index_(index) {}

 protected:
  Variant Call(DispId member, uint16_t, const Arguments&) override {
    const RouteStep& step = result_->plan.steps[index_];
    const bool is_stop = step.type == kDirectionStop;
    switch (member) {
      case direction::kText:
        return Variant::Text(step.text);
      case direction::kRoad:
        return Variant::Text(step.road);
      case direction::kDistance:
        return Variant::R8(FromKilometres(step.km, UnitOf(*map_)));
      case direction::kDuration:
        // Both branches give days. A stop's duration is its departure minus its arrival; a driving
        // step's hours are divided by 24, so 3 hours reads as 0.125.
        return Variant::R8(is_stop ? result_->departure[step.stop] - result_->arrival[step.stop]
                                   : step.hours / 24);
      case direction::kStartTime:
        return Variant::Date(DaysToDate(result_->step_start[index_]));
      case direction::kType:
        return Variant::I4(step.type);
      case direction::kStop:
        if (!is_stop)
          return Variant::Object(nullptr);
        // The stop comes from the result. If it has since been deleted, the returned object's
        // calls fail with kDeleted.
        return Variant::Object(DispatchRef(new StopObject(map_, result_->stops[step.stop])));
      case direction::kLocation:
        return Variant::Object(MakeLocation(map_, step.start, 0));
      default:
        platform::com::ThrowMemberNotFound();
    }
  }

 private:
  std::shared_ptr<MapState> map_;
  std::shared_ptr<const RouteResult> result_;
  size_t index_;
};

// The directions of a calculated route; their location shows the whole route.
class DirectionsObject : public DispatchObject {
 public:
  DirectionsObject(std::shared_ptr<MapState> map, std::shared_ptr<const RouteResult> result)
      : map_(std::move(map)), result_(std::move(result)) {}

 protected:
  Variant Call(DispId member, uint16_t, const Arguments& arguments) override {
    const size_t count = result_->plan.steps.size();
    switch (member) {
      case collection::kCount:
        return Variant::I4(static_cast<int32_t>(count));
      case collection::kItem: {
        arguments.Expect(1);
        const int32_t index = arguments.I4(0);
        if (index < 1 || static_cast<size_t>(index) > count) {
          Fail(EngineError::kBadIndex, "The index " + std::to_string(index) +
                                           " is out of range (1 to " + std::to_string(count) +
                                           ").");
        }
        return Variant::Object(
            DispatchRef(new DirectionObject(map_, result_, static_cast<size_t>(index) - 1)));
      }
      case direction::kLocation: {
        std::vector<LatLon> points;
        for (const RouteStep& step : result_->plan.steps)
          points.insert(points.end(), step.path.begin(), step.path.end());
        // Bounds start inverted so that the first path point sets all four of them.
        double south = 90, north = -90, west = 180, east = -180;
        for (const LatLon& point : points) {
          south = std::min(south, point.latitude);
          north = std::max(north, point.latitude);
          west = std::min(west, point.longitude);
          east = std::max(east, point.longitude);
        }
        const LatLon centre{(south + north) / 2, (west + east) / 2};
        // The altitude is chosen so that every path point fits the map's current window size.
        const View view = map_->CurrentView();
        return Variant::Object(MakeLocation(
            map_, centre,
            CoveringAltitudeKm(centre, points.data(), points.size(), view.width, view.height)));
      }
      default:
        platform::com::ThrowMemberNotFound();
    }
  }

 private:
  std::shared_ptr<MapState> map_;
  std::shared_ptr<const RouteResult> result_;
};

class RouteObject : public DispatchObject {
 public:
  explicit RouteObject(std::shared_ptr<MapState> map) : map_(std::move(map)) {}

 protected:
  Variant Call(DispId member, uint16_t, const Arguments&) override {
    RouteState& route = *map_->route;
    switch (member) {
      case route::kStops:
        return Variant::Object(DispatchRef(new StopsObject(map_)));
      case route::kDriverProfile:
        return Variant::Object(DispatchRef(new DriverProfileObject(map_)));
      case route::kCalculated:
        return Variant::Bool(route.result != nullptr);
      case route::kCalculate: {
        std::string error;
        // Plans with the map's current class speeds. If planning fails, Fail throws before the
        // assignment, so an existing result stays in place.
        std::optional<RoutePlan> plan =
            PlanRoute(*map_->index, map_->road_speeds_kmh, StopInputs(route), &error);
        if (!plan)
          Fail(EngineError::kNoRoute, error);
        route.result = ScheduleRoute(route, std::move(*plan));
        return {};
      }
      case route::kClear:
        // Each stop is marked deleted so that StopObjects still held for it fail rather than edit
        // a stop the route no longer has.
        for (const auto& stop : route.stops)
          stop->deleted = true;
        route.stops.clear();
        route.selected.reset();
        Changed(*map_);
        return {};
      case route::kDirections:
        // Directions gives no object when nothing is calculated, whereas the distance and time
        // members below raise kNoRoute.
        if (!route.result)
          return Variant::Object(nullptr);
        return Variant::Object(DispatchRef(new DirectionsObject(map_, route.result)));
      case route::kDistance:
      case route::kTripTime:
      case route::kDrivingTime:
        if (!route.result)
          NotCalculated();
        if (member == route::kDistance)
          return Variant::R8(FromKilometres(route.result->plan.km, UnitOf(*map_)));
        // Trip time and driving time are in days, like the stop durations.
        return Variant::R8(member == route::kTripTime ? route.result->trip_days
                                                      : route.result->driving_days);
      default:
        platform::com::ThrowMemberNotFound();
    }
  }

 private:
  std::shared_ptr<MapState> map_;
};

}  // namespace

// Each call makes a new route object. All of them share the one map state, and with it the route's
// stops and result.
DispatchRef MakeRoute(std::shared_ptr<MapState> map) {
  return DispatchRef(new RouteObject(std::move(map)));
}

}  // namespace engine
