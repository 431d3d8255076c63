/*
 * Wraps the engine's control in a window object. Create has the application's container make the
 * control, and keeps its site and dispatch object. Each member function then reads, writes or
 * calls one control member by identifier through that dispatch object.
 */
#include "routewell/engine/map_point_ctrl.h"

#include "platform/com/control.h"
#include "platform/com/variant.h"
#include "routewell/engine/engine_installation.h"
#include "routewell/engine/engine_members.h"
#include "routewell/routewell_app.h"

namespace routewell {

using platform::com::DispatchRef;
using platform::com::Variant;

CMapPointCtrl::~CMapPointCtrl() {
  // The window is destroyed before its site is handed back to the container.
  DestroyWindow();
  TheRoutewellApp().OccManager().ReleaseSite(site_);
}

bool CMapPointCtrl::Create(PLATFORM_HWND parent, int x, int y, int width, int height,
                           uint32_t style, uint32_t id, std::string* error) {
  platform::com::Control control;
  site_ = TheRoutewellApp().OccManager().CreateControl(parent, kEngineClassId, x, y, width, height,
                                                       style, id, &control, error);
  // On failure the dispatch object and the window stay unset.
  if (!site_)
    return false;
  control_ = platform::com::DispatchDriver(std::move(control.object));
  // Attaches this object to the window the container made, so the window calls of this object act
  // on the control's window.
  SubclassWindow(control.window);
  return true;
}

DispatchRef CMapPointCtrl::GetActiveMap() const {
  return control_.GetObject(members::kActiveMap);
}

int32_t CMapPointCtrl::GetDistanceUnit() const {
  return control_.GetI4(members::kDistanceUnit);
}

void CMapPointCtrl::SetDistanceUnit(int32_t unit) const {
  control_.Put(members::kDistanceUnit, Variant::I4(unit));
}

std::string CMapPointCtrl::GetText() const {
  return control_.GetText(members::kControlText);
}

void CMapPointCtrl::SetRouteResultsShown(bool shown) const {
  control_.Put(members::kRouteResultsShown, Variant::Bool(shown));
}

int32_t CMapPointCtrl::GetCurrentMap() const {
  return control_.GetI4(members::kCurrentMap);
}

DispatchRef CMapPointCtrl::NewMap(const Variant& region) const {
  // The region variant is passed on unchanged.
  return control_.CallObject(members::kNewMap, {region});
}

DispatchRef CMapPointCtrl::OpenMap(std::string_view path) const {
  return control_.CallObject(members::kOpenMap, {Variant::Text(path)});
}

void CMapPointCtrl::SaveMapAs(std::string_view path) const {
  control_.Call(members::kSaveMapAs, {Variant::Text(path)});
}

void CMapPointCtrl::CloseMap() const {
  control_.Call(members::kCloseMap);
}

void CMapPointCtrl::SetBorderStyle(int32_t style) const {
  control_.Put(members::kBorderStyle, Variant::I4(style));
}

void CMapPointCtrl::SetAppearance(int16_t appearance) const {
  control_.Put(members::kAppearance, Variant::I2(appearance));
}

}  // namespace routewell
