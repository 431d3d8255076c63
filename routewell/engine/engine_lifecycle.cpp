/*
 * Starts, stops and switches the map engine, all through the one shared engine state: the host
 * window, the control inside it, the active map, the current region and the objects kept on the
 * map. StartEngine first shuts down any running engine, then builds the hidden topmost host window
 * and the control, and hands the region to SwitchMap before the map is prepared. StopEngine and
 * SwitchMap release the kept map objects before the map they came from. Engine exceptions end in
 * false, a ReportError message, or nothing during shutdown.
 */
#include "routewell/engine/engine_lifecycle.h"

#include <exception>
#include <memory>
#include <string>

#include "common/settings.h"
#include "platform/base/files.h"
#include "platform/com/variant.h"
#include "platform/gfx/geometry.h"
#include "platform/ui/error_report.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_styles.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_services.h"
#include "routewell/engine/engine_state.h"
#include "routewell/engine/location_conversion.h"
#include "routewell/engine/map_data.h"
#include "routewell/engine/map_export.h"
#include "routewell/engine/mapinfo_callback.h"
#include "routewell/routewell_app.h"

namespace routewell {
namespace {

using platform::com::DispatchDriver;
using platform::com::Variant;

constexpr char kHostClass[] = "RoutewellEngineHost";
// Vertical and horizontal redraw, double clicks, save bits.
constexpr unsigned kHostClassStyle = 0x080B;

void RegisterHostClass() {
  platform::ui::WindowClass window_class;
  window_class.style = kHostClassStyle;
  window_class.procedure = platform::ui::DefWindowProc;
  window_class.class_name = kHostClass;
  platform::ui::RegisterClass(window_class);  // already registered by an earlier start: kept
}

// Drops the objects that the exports keep on the active map: the found-location marker, the
// cached route and the reference locations.
void DropMapObjects() {
  EngineState& state = TheEngineState();
  state.found_location_marker.Release();
  state.route_cache.Release();
  state.reference_locations = {};
}

// Drops what belongs to the active map: the map itself (marked saved and closed silently).
void DropActiveMap() {
  EngineState& state = TheEngineState();
  if (state.map_control && state.active_map) {
    state.active_map.Put(members::kMapSaved, Variant::Bool(true));
    CloseActiveMapSilently();
  }
  // The map is released even when no control exists, so the state keeps no map after this call.
  state.active_map.Release();
}

// The engine's start-up items: each, first to last, is handed to the start-up object's close
// method (the engine's interface puts that method on the start-up object, beside its items).
void CloseStartUpItems(const DispatchDriver& map) {
  const DispatchDriver start_up(map.GetObject(members::kMapStartUpObject));
  const DispatchDriver items(start_up.GetObject(members::kStartUpCollection));
  const int32_t count = items.GetI4(members::kCount);
  // The count is read once. Every pass asks for item 1 through a by-reference index, never for
  // item 'index'.
  for (int32_t index = 0; index < count; ++index) {
    Variant first = Variant::I4(1);
    const auto item = items.GetObject(members::kItem, {Variant::Ref(&first)});
    start_up.Call(members::kStartUpCloseItem, {Variant::Object(item)});
  }
}

bool StartEngineOrThrow(int16_t region, PLATFORM_HWND mapinfo_window) {
  EngineState& state = TheEngineState();
  // The window is recorded before StopEngine, which ends by calling DetachMapInfo.
  state.mapinfo_window = mapinfo_window;
  StopEngine();
  platform::gfx::Rect client;
  platform::ui::GetClientRect(mapinfo_window, &client);
  RegisterHostClass();
  // A 100-by-100 topmost popup at the origin with no parent. Its real size comes later from
  // SizeEngineWindows, using the GIS window's client size.
  state.host_window =
      platform::ui::CreateWindowEx(platform::ui::kWsExTopmost, kHostClass, "",
                                   platform::ui::kWsPopup, 0, 0, 100, 100, 0, 0, nullptr);
  if (state.host_window == 0)
    return false;
  auto control = std::make_unique<CMapPointCtrl>();
  std::string error;
  // If this fails, the host window stays in the state and the next StopEngine destroys it.
  if (!control->Create(state.host_window, 0, 0, 100, 100, platform::ui::kWsVisible, 0, &error))
    return false;
  state.map_control = std::move(control);
  // StopEngine has just set current_region to kNoRegion, so SwitchMap never takes its early return
  // here.
  if (!SwitchMap(region, mapinfo_window))
    return false;
  state.map_control->SetBorderStyle(0);
  state.map_control->SetAppearance(0);
  SizeEngineWindows(client.width(), client.height());
  // This relies on the active map that SwitchMap has just set.
  CloseStartUpItems(state.active_map);
  state.active_map.Put(members::kMapAltitude, Variant::R8(100.0));
  // One export warms the engine up for the first real image; its image is not kept.
  if (const auto folder = TemporaryFolder()) {
    std::string image = *folder + "\\dummy.gif";
    // ExportMapImage takes the height before the width.
    ExportMapImage(client.height(), client.width(), image, 0);
    platform::DeleteFile(image);
  }
  // An empty setting means nothing asked to keep the priority. The flag also makes every later
  // successful SwitchMap raise it again.
  if (common::UserSetting(TheRoutewellApp(), "System", "KeepProcessPriority").empty()) {
    state.raise_engine_priority = true;
    RaiseMapPointPriority();
  }
  return true;
}

}  // namespace

bool StartEngine(int16_t region, PLATFORM_HWND mapinfo_window) {
  try {
    return StartEngineOrThrow(region, mapinfo_window);
  } catch (const std::exception&) {
    return false;
  }
}

void StopEngine() {
  EngineState& state = TheEngineState();
  // Objects taken from the map are dropped before the map itself. This step sits outside the try,
  // while closing the map sits inside it.
  DropMapObjects();
  try {
    DropActiveMap();
    if (state.map_control && state.map_control->GetActiveMap())
      state.map_control->CloseMap();
  } catch (const std::exception&) {
    // The engine is going away; what it could not close goes with it.
  }
  // Released again after the try, so a throw from DropActiveMap still leaves no map in the state.
  state.active_map.Release();
  state.map_control.reset();
  if (state.host_window != 0)
    platform::ui::DestroyWindow(state.host_window);
  state.host_window = 0;
  state.standard_toolbar_button = 0;
  // With no region, the next SwitchMap builds a map whatever region it is given.
  state.current_region = kNoRegion;
  DetachMapInfo();
}

bool SwitchMap(int16_t region, PLATFORM_HWND owner) {
  EngineState& state = TheEngineState();
  // For the same region nothing is reloaded, and the map data is not checked either.
  if (region == state.current_region)
    return true;
  state.drive_candidates.count = -1;
  // The data check comes before the control check. A failed check clears the region, but a missing
  // control returns false with current_region unchanged.
  if (!EnsureMapDataAvailable(region, owner)) {
    state.current_region = kNoRegion;
    return false;
  }
  if (!state.map_control || state.map_control->GetSafeHwnd() == 0)
    return false;
  try {
    DropMapObjects();
    DropActiveMap();
    // The region is cleared before closing, so an exception partway through leaves no region. It
    // is set again only once NewMap has returned a map.
    state.current_region = kNoRegion;
    CloseActiveMapSilently();
    if (state.map_control->GetActiveMap())
      state.map_control->CloseMap();
    auto map = state.map_control->NewMap(Variant::I2(region));
    if (!map) {
      // Focus goes back to the owner whether NewMap fails or succeeds, but not when an exception
      // is thrown.
      platform::ui::SetFocus(owner);
      return false;
    }
    state.active_map = DispatchDriver(std::move(map));
    state.active_map.Put(members::kMapOption, Variant::I4(1));
    state.current_region = region;
    CheckStandardToolbar();
    if (state.raise_engine_priority)
      RaiseMapPointPriority();
    platform::ui::SetFocus(owner);
    return true;
  } catch (const std::exception& error) {
    platform::ReportError(TheRoutewellApp(), error);
    state.current_region = kNoRegion;
    return false;
  }
}

void ReopenCurrentMap() {
  EngineState& state = TheEngineState();
  const int16_t region = state.current_region;
  // Clearing the region first defeats SwitchMap's same-region check. With region 1 current,
  // SwitchMap(1) then really rebuilds the map.
  state.current_region = kNoRegion;
  SwitchMap(region, state.mapinfo_window);
}

bool OpenMapFile(const std::string& path) {
  EngineState& state = TheEngineState();
  try {
    // Only the reference locations are cleared; the found-location marker, the route cache and
    // current_region stay. The reference locations are filled again from the opened map.
    state.reference_locations = {};
    DropActiveMap();
    if (!state.map_control)
      return false;
    auto map = state.map_control->OpenMap(path);
    if (!map)
      return false;
    state.active_map = DispatchDriver(std::move(map));
    state.active_map.Put(members::kMapOption, Variant::I4(1));
    PrepareReferenceLocations(state.active_map.object());
    return true;
  } catch (const std::exception& error) {
    platform::ReportError(TheRoutewellApp(), error);
    return false;
  }
}

}  // namespace routewell
