#include "routewell/engine/engine_state.h"

#include "platform/base/process_lifetime.h"

namespace routewell {

EngineState& TheEngineState() {
  // Never destroyed: leaving the library or the process does not touch the engine (only
  // MP_UnInitialize stops it), and at process exit the engine, the control's windows and the
  // platform's tables may already be gone in any order.
  static EngineState& state = platform::KeepUntilProcessExit(new EngineState);
  return state;
}

}  // namespace routewell
