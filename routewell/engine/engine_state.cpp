#include "routewell/engine/engine_state.h"

namespace routewell {

EngineState& TheEngineState() {
  static EngineState state;
  return state;
}

}  // namespace routewell
