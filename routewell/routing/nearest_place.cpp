/*
 * Runs nearest-place searches on the cached route: SetNearestPlaceStart makes or moves stop 1 and
 * saves the start in static storage. Each candidate then becomes stop 2, by moving it or adding
 * "End". The route is calculated in the caller's distance unit, hidden again, and read for time
 * and distance. The unit is restored before the engine recycling counter advances.
 */
#include "routewell/routing/nearest_place.h"

#include <exception>

#include "platform/com/variant.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_state.h"
#include "routewell/routing/distance_unit_scope.h"
#include "routewell/routing/engine_recycling.h"
#include "routewell/routing/route_cache.h"
#include "routewell/routing/route_members.h"
#include "routewell/routing/route_stops.h"

namespace routewell {
namespace {

using platform::com::DispatchDriver;
using platform::com::Variant;

struct StartPoint {
  double longitude = 0.0;
  double latitude = 0.0;
};

// The last start that was set, used again when the route has lost its stops.
StartPoint& SavedStart() {
  static StartPoint start;
  return start;
}

}  // namespace

int16_t SetNearestPlaceStart(double longitude, double latitude) {
  if (!CurrentMapDataAvailable())
    return -2;
  try {
    const RouteCache& cache = FillRouteCache();
    // With one or two stops the route is kept and its first stop moved; only above two is it
    // cleared.
    if (StopCount(cache.stops) > 2)
      cache.route.Call(members::kRouteClear);
    const platform::com::DispatchRef location = StopLocationAt(latitude, longitude);
    if (StopCount(cache.stops) == 0)
      cache.stops.Call(members::kStopsAdd, {Variant::Object(location), Variant::Text("Start")});
    else
      MoveStop(StopAt(cache.stops, 1), location);
    // Saved only after the engine took the stop.
    SavedStart() = {longitude, latitude};
    return 1;
  } catch (const std::exception&) {
    return 0;
  }
}

int32_t TravelToNearestPlaceCandidate(double longitude, double latitude, int16_t preference,
                                      double* distance, int16_t distance_unit) {
  // Zeroed first, so every failure path leaves 0 in *distance.
  if (distance != nullptr)
    *distance = 0.0;
  if (!TheEngineState().route_cache.stops)
    SetNearestPlaceStart(SavedStart().longitude, SavedStart().latitude);
  if (!CurrentMapDataAvailable())
    return -2;
  // Exact equality with the saved start returns 0 without routing or counting an operation.
  if (longitude == SavedStart().longitude && latitude == SavedStart().latitude)
    return 0;
  try {
    const RouteCache& cache = TheEngineState().route_cache;
    ScopedDistanceUnit unit(distance_unit);
    const platform::com::DispatchRef location = StopLocationAt(latitude, longitude);
    if (StopCount(cache.stops) == 2)
      MoveStop(StopAt(cache.stops, 2), location);
    else
      cache.stops.Call(members::kStopsAdd, {Variant::Object(location), Variant::Text("End")});
    // The preference is set on the start stop.
    StopAt(cache.stops, 1).Put(members::kStopPreference, Variant::I4(preference));
    cache.route.Call(members::kRouteCalculate);
    HideRouteDisplay();
    // The driving time comes from the engine in days, and SecondsOfDays turns it into whole
    // seconds.
    const int32_t seconds = SecondsOfDays(cache.route.GetR8(members::kRouteDrivingTime));
    if (distance != nullptr)
      *distance = cache.route.GetR8(members::kRouteDistance);
    // Restored explicitly before RecycleEngineIfDue, which may restart the engine; a failure here
    // goes to the catch.
    unit.Restore();
    RecycleEngineIfDue();
    return seconds;
  } catch (const std::exception& error) {
    return IsNoDirectionsError(error) ? -1 : -2;
  }
}

}  // namespace routewell
