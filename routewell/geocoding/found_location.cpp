// PENDING: replaced by the find-location work when it is merged.
#include "routewell/geocoding/found_location.h"

#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_state.h"

namespace routewell {

namespace {
bool found_flag = false;
}

void ClearFoundLocation() {
  EngineState& state = TheEngineState();
  if (!found_flag || !state.found_location_marker)
    return;
  try {
    state.found_location_marker.Put(members::kMarkerHighlight, platform::com::Variant::Bool(false));
    state.found_location_marker.Call(members::kDelete);
  } catch (const std::exception&) {
  }
  state.found_location_marker.Release();
  found_flag = false;
}

void KeepFoundLocation(platform::com::DispatchRef marker) {
  TheEngineState().found_location_marker = platform::com::DispatchDriver(std::move(marker));
  found_flag = true;
}

void MarkFoundLocation() {
  found_flag = true;
}

}  // namespace routewell
