#include "routewell/geocoding/found_location.h"

#include <exception>

#include "platform/com/dispatch_driver.h"
#include "platform/com/variant.h"
#include "platform/ui/error_report.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_state.h"
#include "routewell/engine/map_data.h"
#include "routewell/geocoding/engine_results.h"
#include "routewell/routewell_app.h"

namespace routewell {
namespace {

using platform::com::DispatchDriver;
using platform::com::DispatchRef;
using platform::com::Variant;

// The marker's look: the symbol of a found place, its name as its note, highlighted.
constexpr int32_t kFoundSymbol = 2;

// Set whenever a marker is kept, cleared when it is taken off the map: a marker reference that
// the engine's start or a map switch dropped is not touched again.
bool found_location_kept = false;

}  // namespace

void KeepFoundLocationMarker(DispatchRef marker) {
  TheEngineState().found_location_marker = DispatchDriver(std::move(marker));
  found_location_kept = true;
}

void ClearFoundLocation() {
  DispatchDriver& marker = TheEngineState().found_location_marker;
  if (!found_location_kept || !marker)
    return;
  try {
    marker.Put(members::kMarkerHighlight, Variant::Bool(false));
    marker.Call(members::kDelete);
  } catch (const std::exception&) {
    // A marker the engine no longer knows is gone from the map already.
  }
  marker.Release();
  found_location_kept = false;
}

std::optional<FoundPlace> FindLocation(const std::string& text, int32_t option) {
  const EngineState& state = TheEngineState();
  if (!state.active_map)
    return std::nullopt;
  if (!EnsureMapDataAvailable(state.current_region, state.mapinfo_window))
    return std::nullopt;
  ClearFoundLocation();
  try {
    const DispatchRef found = state.active_map.CallObject(
        members::kFindByText,
        {Variant::Text(text), Variant::I4(0), Variant::I4(option), Variant::Bool(false)});
    if (!found)
      return std::nullopt;
    FoundPlace result{"", FoundPosition(found)};
    result.name = NameOf(found);
    DispatchDriver(found).Call(members::kDelete);
    return result;
  } catch (const std::exception& error) {
    platform::ReportError(TheRoutewellApp(), error);
    return std::nullopt;
  }
}

bool InsertFoundLocation(double latitude, double longitude, const std::string& name) {
  const EngineState& state = TheEngineState();
  if (!state.active_map)
    return false;
  try {
    const DispatchRef location = state.active_map.CallObject(
        members::kLocationAt, {Variant::R8(latitude), Variant::R8(longitude), Variant::R8(0)});
    const DispatchDriver marker(state.active_map.CallObject(
        members::kAddMarker, {Variant::Object(location), Variant::Text(name)}));
    marker.Put(members::kMarkerSymbol, Variant::I4(kFoundSymbol));
    marker.Put(members::kMarkerNote, Variant::Text(marker.GetText(members::kName)));
    marker.Put(members::kMarkerHighlight, Variant::Bool(true));
    KeepFoundLocationMarker(marker.object());
    return true;
  } catch (const std::exception& error) {
    platform::ReportError(TheRoutewellApp(), error);
    return false;
  }
}

}  // namespace routewell
