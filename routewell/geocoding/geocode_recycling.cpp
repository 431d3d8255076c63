/*
 * A process-wide counter runs 0 to 250; the call that finds it at 250 recycles the engine and
 * resets it, so each cycle spans 251 calls.
 */
#include "routewell/geocoding/geocode_recycling.h"

#include <cstdint>

#include "routewell/engine/engine_lifecycle.h"
#include "routewell/engine/engine_state.h"

namespace routewell {
namespace {

constexpr int16_t kCallsBeforeRecycling = 250;

int16_t geocode_calls = 0;

}  // namespace

void CountGeocodeCall() {
  if (geocode_calls != kCallsBeforeRecycling) {
    ++geocode_calls;
    return;
  }
  // The route cache is dropped before the map is reopened.
  TheEngineState().route_cache.Release();
  ReopenCurrentMap();
  geocode_calls = 0;
}

}  // namespace routewell
