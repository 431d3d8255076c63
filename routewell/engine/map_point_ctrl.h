// The window object of the hosted map engine: creating it creates the engine's control by its
// registered class, and its methods call the control's members by identifier.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/dispatch_driver.h"
#include "platform/ui/framework/control_container.h"
#include "platform/ui/framework/cwnd.h"
#include "platform_types.h"

namespace routewell {

class CMapPointCtrl : public platform::ui::CWnd {
 public:
  CMapPointCtrl() = default;
  ~CMapPointCtrl() override;

  // Creates the engine's control as a child window of 'parent' with that rectangle, style and
  // child identifier, hosted by the application's container of 'parent'. False, with *error
  // set, when the class is not registered or the engine's library does not load or refuses.
  bool Create(PLATFORM_HWND parent, int x, int y, int width, int height, uint32_t style,
              uint32_t id, std::string* error);

  // The control's dispatch object (for the calls below).
  const platform::com::DispatchDriver& driver() const { return control_; }
  // The control's site in its container; null before Create.
  platform::ui::COleControlSite* site() const { return site_; }

  // The control's members; an engine error throws platform::com::DispatchException.
  platform::com::DispatchRef GetActiveMap() const;  // null when no map is open
  int32_t GetDistanceUnit() const;
  void SetDistanceUnit(int32_t unit) const;
  std::string GetText() const;
  void SetRouteResultsShown(bool shown) const;
  int32_t GetCurrentMap() const;
  platform::com::DispatchRef NewMap(const platform::com::Variant& region) const;
  platform::com::DispatchRef OpenMap(std::string_view path) const;
  void SaveMapAs(std::string_view path) const;
  void CloseMap() const;
  void SetBorderStyle(int32_t style) const;
  void SetAppearance(int16_t appearance) const;

 private:
  platform::com::DispatchDriver control_;
  platform::ui::COleControlSite* site_ = nullptr;
};

}  // namespace routewell
