/*
 * Drives the engine's route for the host. Stops build up in the cached route through
 * AddRoutePoint. CalculateRoute then sets all-day driving, the optional optimisation, each stop's
 * preference and a departure or arrival time before calculating and reading the trip time and
 * distance. TravelBetween instead builds a throwaway two-stop route in kilometres, clearing it
 * before and after. On success, ClearRoute and TravelBetween end with RecycleEngineIfDue.
 */
#include "routewell/routing/route_planning.h"

#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <string>

#include "platform/com/variant.h"
#include "platform/ui/input.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_state.h"
#include "routewell/routing/distance_unit_scope.h"
#include "routewell/routing/engine_recycling.h"
#include "routewell/routing/route_cache.h"
#include "routewell/routing/route_members.h"
#include "routewell/routing/route_stops.h"
#include "routewell/routing/time_text.h"

namespace routewell {
namespace {

using platform::com::DispatchDriver;
using platform::com::Variant;

// Travel between two points is measured in kilometres.
constexpr int32_t kKilometres = 1;
// 540 minutes after midnight, used when no valid time text is given.
constexpr int kDefaultStartMinutes = 9 * 60;

// A time of day on the engine's day zero (30 December 1899).
Variant TimeOfDay(int minutes) {
  // Example: 540 minutes gives 540 / 1440 = 0.375 of a day.
  return Variant::Date(minutes / (24.0 * 60));
}

// No limit on the driving day: the day's end is put equal to its start (midnight).
void DriveAllDay(const DispatchDriver& route) {
  const DispatchDriver profile(route.GetObject(members::kRouteDriverProfile));
  profile.Put(members::kProfileDayLimited, Variant::Bool(false));
  profile.Put(members::kProfileDayStart, TimeOfDay(0));
  // The end is read back from the start just put, so both hold exactly the same engine value.
  profile.Put(members::kProfileDayEnd, profile.Get(members::kProfileDayStart));
}

// The caller's time of day, or 09:00 with the caller's text emptied.
int StartMinutes(char* time_text) {
  if (time_text != nullptr) {
    if (const std::optional<int> minutes = ParseTimeText(time_text))
      return *minutes;
    // Truncating the caller's buffer tells the caller that its text was not used.
    time_text[0] = '\0';
  }
  return kDefaultStartMinutes;
}

}  // namespace

int16_t AddRoutePoint(double longitude, double latitude, int16_t stop_number, int16_t minutes) {
  if (!CurrentMapDataAvailable())
    return -2;
  try {
    const RouteCache& cache = FillRouteCache();
    // The first stop is where the route starts: no time is spent there.
    const int16_t stop_minutes = StopCount(cache.stops) > 0 ? minutes : 0;
    const DispatchDriver stop(cache.stops.CallObject(
        members::kStopsAdd, {Variant::Object(StopLocationAt(latitude, longitude)),
                             Variant::Text(std::to_string(stop_number))}));
    // Example: 15 minutes gives 15 × 0.0006944445 ≈ 0.0104 of a day.
    stop.Put(members::kStopDuration, Variant::R8(stop_minutes * kDayPerMinute));
    return 1;
  } catch (const std::exception&) {
    return 0;
  }
}

int32_t CalculateRoute(const RouteRequest& request, double* distance) {
  // Zeroed first so that every failure path leaves 0.0 behind.
  if (distance != nullptr)
    *distance = 0.0;
  if (!CurrentMapDataAvailable())
    return -2;
  try {
    const EngineState& state = TheEngineState();
    if (state.map_control)
      platform::ui::SetActiveWindow(state.map_control->GetSafeHwnd());
    const RouteCache& cache = FillRouteCache();
    ScopedDistanceUnit unit(request.distance_unit);
    DriveAllDay(cache.route);
    // Optimising comes before the preferences and times are put, so the stops indexed below follow
    // the optimised order.
    if (request.optimise == 1)
      cache.stops.Call(members::kStopsOptimise);
    // The text is parsed before the stops are touched, so an invalid text is emptied even if the
    // calculation fails later.
    const Variant start = TimeOfDay(StartMinutes(request.time_text));
    const int32_t count = StopCount(cache.stops);
    for (int32_t index = 1; index <= count; ++index)
      StopAt(cache.stops, index).Put(members::kStopPreference, Variant::I4(request.preference));
    // Without stops there is no first or last stop: the engine refuses the item, an engine
    // error like any other.
    if (request.time_mode == 1)
      StopAt(cache.stops, 1).Put(members::kStopDeparture, start);
    else
      StopAt(cache.stops, count).Put(members::kStopArrival, start);
    cache.route.Call(members::kRouteCalculate);
    const int32_t seconds = SecondsOfDays(cache.route.GetR8(members::kRouteTripTime));
    if (distance != nullptr)
      *distance = cache.route.GetR8(members::kRouteDistance);
    unit.Restore();
    HideRouteDisplay();
    return seconds;
  } catch (const std::exception& error) {
    // Only the engine's no-directions message maps to -1; any other exception, including a refused
    // stop item, gives -2.
    return IsNoDirectionsError(error) ? -1 : -2;
  }
}

int32_t TravelBetween(double longitude1, double latitude1, double longitude2, double latitude2,
                      int32_t* distance) {
  if (distance != nullptr)
    *distance = 0;
  if (!CurrentMapDataAvailable())
    return 0;
  // Identical points return 0 without touching the engine or the current route.
  if (longitude1 == longitude2 && latitude1 == latitude2)
    return 0;
  try {
    const DispatchDriver& map = TheEngineState().active_map;
    // Altitude 0 here, whereas the stops from AddRoutePoint use StopLocationAt's 1.0.
    const platform::com::DispatchRef start = MapLocationAt(latitude1, longitude1, 0);
    const platform::com::DispatchRef end = MapLocationAt(latitude2, longitude2, 0);
    if (!start || !end)
      return -1;
    const DispatchDriver route(map.GetObject(members::kMapRoute));
    ScopedDistanceUnit unit(kKilometres);
    // Clearing first discards any stops added through AddRoutePoint, so only these two remain.
    route.Call(members::kRouteClear);
    const DispatchDriver stops(route.GetObject(members::kRouteStops));
    stops.Call(members::kStopsAdd, {Variant::Object(start), Variant::Text("Start")});
    stops.Call(members::kStopsAdd, {Variant::Object(end), Variant::Text("End")});
    route.Call(members::kRouteCalculate);
    const int32_t seconds = SecondsOfDays(route.GetR8(members::kRouteTripTime));
    // Example: 12.3456 km gives 12345.6, truncated to 12345 metres; a value beyond 32 bits leaves
    // *distance at 0.
    const double metres = std::trunc(route.GetR8(members::kRouteDistance) * 1000);
    if (distance != nullptr && std::fabs(metres) < std::numeric_limits<int32_t>::max())
      *distance = static_cast<int32_t>(metres);
    HideRouteDisplay();
    route.Call(members::kRouteClear);
    unit.Restore();
    RecycleEngineIfDue();
    return seconds;
  } catch (const std::exception&) {
    return 0;
  }
}

int16_t ClearRoute() {
  try {
    const RouteCache& cache = TheEngineState().route_cache;
    // An absent or uncalculated route returns 0 without recycling.
    if (!cache.route || !cache.route.GetBool(members::kRouteCalculated))
      return 0;
    cache.route.Call(members::kRouteClear);
  } catch (const std::exception&) {
    return -2;
  }
  RecycleEngineIfDue();
  return 1;
}

void HideRouteResults() {
  if (!CurrentMapDataAvailable())
    return;
  try {
    // Clears the cached route directly, calculated or not, before ClearRoute applies its own
    // check.
    if (const DispatchDriver& route = TheEngineState().route_cache.route)
      route.Call(members::kRouteClear);
    ClearRoute();
    HideRouteDisplay();
  } catch (const std::exception&) {
    // Nothing to report: the route is gone or was never there.
  }
}

}  // namespace routewell
