#include "routewell/routing/engine_recycling.h"

#include <exception>

#include "routewell/engine/engine_lifecycle.h"
#include "routewell/engine/engine_state.h"
#include "routewell/rendering/image_request.h"

namespace routewell {
namespace {

constexpr int16_t kOperationsBeforeRestart = 150;

int16_t& Counter() {
  static int16_t counter = 0;
  return counter;
}

}  // namespace

void RecycleEngineIfDue() {
  if (Counter() != kOperationsBeforeRestart) {
    ++Counter();
    return;
  }
  Counter() = 0;
  EngineState& state = TheEngineState();
  state.route_cache.Release();
  try {
    StartEngine(state.current_region, state.mapinfo_window);
    SetSizeOfMap(10, 10);
  } catch (const std::exception&) {
    // An engine that did not come back shows in the next operation's result.
  }
}

int16_t RouteOperationCount() {
  return Counter();
}

}  // namespace routewell
