/*
 * Answers the reverse-geocoding exports by driving the active map through its dispatch interface.
 * An on-road name comes from zooming the view to the point and taking the first object there that
 * has a street text. An off-road point is first replaced by a single route stop, which injected
 * mouse drags in the engine's window push onto a road. OffRoadStopName then reads back the first
 * object under that stop. PlaceOffRoadStop must therefore run before OffRoadStopName, and both
 * share the route held by the engine state.
 */
#include "routewell/geocoding/reverse_geocoding.h"

#include <exception>

#include "platform/com/dispatch_driver.h"
#include "platform/com/variant.h"
#include "platform/gfx/geometry.h"
#include "platform/ui/input.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/window_coordinates.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_services.h"
#include "routewell/engine/engine_state.h"
#include "routewell/engine/map_data.h"
#include "routewell/geocoding/engine_results.h"

namespace routewell {
namespace {

using platform::com::DispatchDriver;
using platform::com::DispatchRef;
using platform::com::Variant;

// Close enough to tell the streets at a point apart.
constexpr double kCloseAltitude = 1.0;
// Name given to the one stop added to the cleared route.
constexpr char kStopName[] = "Start";
// The engine picks a stop up beside its symbol; each drag takes it this far right and down.
constexpr int kDragOffset = 10;
// Number of drags made for each placement.
constexpr int kDragPasses = 5;

// The engine takes latitude before longitude, while the public functions here take longitude
// first, so callers swap the order.
DispatchRef LocationAt(const DispatchDriver& map, double latitude, double longitude,
                       double altitude) {
  return map.CallObject(members::kLocationAt,
                        {Variant::R8(latitude), Variant::R8(longitude), Variant::R8(altitude)});
}

// Pixel of the location in the map view's client coordinates, read through the engine's screen X
// and Y members with the location as argument.
platform::gfx::Point ScreenPosition(const DispatchDriver& map, const DispatchRef& location) {
  return {map.GetI4(members::kScreenX, {Variant::Object(location)}),
          map.GetI4(members::kScreenY, {Variant::Object(location)})};
}

// The collection wrapper can be empty, and ReverseGeocode tests it before reading its count.
DispatchDriver ObjectsAt(const DispatchDriver& map, const platform::gfx::Point& pixel) {
  return DispatchDriver(
      map.CallObject(members::kObjectsAtPixel, {Variant::I4(pixel.x), Variant::I4(pixel.y)}));
}

void Show(const DispatchRef& location) {
  DispatchDriver(location).Call(members::kLocationShow);
}

// One drag of the stop: picked up beside its symbol, moved, let go; the engine's window takes
// the mouse messages when its messages are run.
void DragStop(const DispatchRef& location, const DispatchDriver& stop,
              const platform::gfx::Point& screen) {
  using platform::ui::MouseInput;
  // Showing the location again on each pass keeps the view at the point where 'screen' was
  // measured.
  Show(location);
  // The stop is selected so that the press beside its symbol picks this stop up.
  stop.Call(members::kStopSelect);
  // For a symbol at (200, 150) the press is at (210, 160) and the release at (220, 170).
  const int x = screen.x + kDragOffset;
  const int y = screen.y + kDragOffset;
  platform::ui::SetCursorPos(x, y);
  platform::ui::SendMouseInput(MouseInput::kLeftDown, x, y);
  platform::ui::SendMouseInput(MouseInput::kMove, x + kDragOffset, y + kDragOffset);
  platform::ui::SendMouseInput(MouseInput::kLeftUp, x + kDragOffset, y + kDragOffset);
  // The engine must handle the injected messages before the next pass, or the drags would pile up
  // unprocessed.
  PumpEngineMessages();
}

}  // namespace

std::optional<std::string> ReverseGeocode(double longitude, double latitude) {
  const EngineState& state = TheEngineState();
  // Without an active map there is nothing to ask, so no engine call is made.
  if (!state.active_map)
    return std::nullopt;
  if (!EnsureMapDataAvailable(state.current_region, state.mapinfo_window))
    return std::nullopt;
  try {
    const DispatchDriver& map = state.active_map;
    // The altitude of 0 only locates the point; the zoom to kCloseAltitude follows once the view
    // is there.
    const DispatchRef location = LocationAt(map, latitude, longitude, 0);
    Show(location);
    map.Put(members::kMapAltitude, Variant::R8(kCloseAltitude));
    // The pixel is measured after the zoom, because the location's screen position depends on the
    // altitude.
    const DispatchDriver objects = ObjectsAt(map, ScreenPosition(map, location));
    const int32_t count = objects ? objects.GetI4(members::kCount) : 0;
    // Engine collections are numbered from 1.
    for (int32_t number = 1; number <= count; ++number) {
      const DispatchRef object = CollectionItem(objects, number);
      // The returned text is the object's name, not its street text; objects without a street text
      // are passed over.
      if (!StreetTextOf(object).empty())
        return NameOf(object);
    }
  } catch (const std::exception&) {
    // Nothing to name.
  }
  return std::nullopt;
}

int32_t PlaceOffRoadStop(double longitude, double latitude) {
  const EngineState& state = TheEngineState();
  // The control window is needed as well, since the drags are sent to it.
  if (!state.active_map || !state.map_control)
    return kPointHasNoLocation;
  const DispatchDriver& map = state.active_map;
  const PLATFORM_HWND control_window = state.map_control->GetSafeHwnd();
  // The control window is activated before any input is injected so that it receives the mouse
  // messages.
  platform::ui::SetActiveWindow(control_window);
  DispatchRef location;
  try {
    location = LocationAt(map, latitude, longitude, kCloseAltitude);
  } catch (const std::exception&) {
    return kPointHasNoLocation;
  }
  // A null location means the engine could not place the point, which is reported the same way as
  // an engine error here.
  if (!location)
    return kPointHasNoLocation;
  try {
    Show(location);
    map.Put(members::kMapAltitude, Variant::R8(kCloseAltitude));
    const DispatchDriver route(map.GetObject(members::kMapRoute));
    // Clearing the route first leaves the new stop as stop 1, which OffRoadStopName reads.
    route.Call(members::kRouteClear);
    const DispatchDriver stops(route.GetObject(members::kRouteStops));
    const DispatchDriver stop(stops.CallObject(
        members::kStopsAdd, {Variant::Object(location), Variant::Text(kStopName)}));
    platform::gfx::Point screen = ScreenPosition(map, location);
    // The injected cursor and mouse input use screen coordinates, so the client pixel is converted
    // once for all passes.
    platform::ui::ClientToScreen(control_window, &screen);
    // The drags need the engine's window visible and holding the mouse; it is hidden again
    // afterwards, as it always is.
    platform::ui::SetCapture(control_window);
    // The host window is shown without taking activation away from the control window.
    platform::ui::ShowWindow(state.host_window, platform::ui::kSwShowNoActivate);
    for (int pass = 0; pass < kDragPasses; ++pass)
      DragStop(location, stop, screen);
    platform::ui::ShowWindow(state.host_window, platform::ui::kSwHide);
    platform::ui::ReleaseCapture();
    return kStopPlaced;
  } catch (const std::exception&) {
    // On failure the window is hidden, and the capture is released only if the control window
    // still holds it.
    platform::ui::ShowWindow(state.host_window, platform::ui::kSwHide);
    if (platform::ui::GetCapture() == control_window)
      platform::ui::ReleaseCapture();
    return kStopFailed;
  }
}

// No street-text check is made here: the first object under the stop is named, whatever it is.
std::optional<std::string> OffRoadStopName() {
  const EngineState& state = TheEngineState();
  if (!state.active_map)
    return std::nullopt;
  try {
    const DispatchDriver& map = state.active_map;
    const DispatchDriver route(map.GetObject(members::kMapRoute));
    const DispatchDriver stops(route.GetObject(members::kRouteStops));
    // Stop 1 is the stop added by PlaceOffRoadStop; without any stop, the engine call throws and
    // nothing is returned.
    const DispatchRef location =
        DispatchDriver(CollectionItem(stops, 1)).GetObject(members::kStopLocation);
    Show(location);
    const DispatchDriver objects = ObjectsAt(map, ScreenPosition(map, location));
    return NameOf(CollectionItem(objects, 1));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace routewell
