/*
 * Helpers shared by every routing operation: they read the engine state, fill its route cache from
 * the active map only when needed, convert the engine's day-fraction durations into clamped whole
 * seconds, and recognise the engine's no-directions failure by its message text.
 */
#include "routewell/routing/route_cache.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "platform/com/variant.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/map_data.h"
#include "routewell/routing/route_members.h"

namespace routewell {

bool CurrentMapDataAvailable() {
  const EngineState& state = TheEngineState();
  return EnsureMapDataAvailable(state.current_region, state.mapinfo_window);
}

void HideRouteDisplay() {
  if (const auto& control = TheEngineState().map_control)
    control->SetRouteResultsShown(false);
}

int32_t SecondsOfDays(double days) {
  const double seconds = std::trunc(days / kDayPerMinute * 60);
  // A NaN duration fails this comparison and so also yields the minimum; at the other end, a
  // duration of 1e10 days clamps to the maximum below.
  if (!(seconds > std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  if (seconds >= std::numeric_limits<int32_t>::max())
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(seconds);
}

RouteCache& FillRouteCache() {
  EngineState& state = TheEngineState();
  RouteCache& cache = state.route_cache;
  // Each handle is fetched only while it is empty, so later calls reuse the cached route and
  // stops.
  if (!cache.route)
    cache.route = platform::com::DispatchDriver(state.active_map.GetObject(members::kMapRoute));
  if (!cache.stops)
    cache.stops = platform::com::DispatchDriver(cache.route.GetObject(members::kRouteStops));
  return cache;
}

bool IsNoDirectionsError(const std::exception& error) {
  constexpr size_t kMessageLength = 255;
  // substr clamps to the message's length, so a shorter message is searched whole.
  const std::string_view text = std::string_view(error.what()).substr(0, kMessageLength);
  return text.find("Unable to get directions") != std::string_view::npos;
}

platform::com::DispatchRef MapLocationAt(double latitude, double longitude, double altitude) {
  return TheEngineState().active_map.CallObject(
      members::kLocationAt,
      {platform::com::Variant::R8(latitude), platform::com::Variant::R8(longitude),
       platform::com::Variant::R8(altitude)});
}

platform::com::DispatchRef StopLocationAt(double latitude, double longitude) {
  return MapLocationAt(latitude, longitude, 1.0);
}

}  // namespace routewell
