// The class framework's hosting of controls: a container for each window that hosts controls,
// a site in it for each control, and the manager that makes the containers. An application
// installs its own manager to choose the container class.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/control.h"
#include "platform_types.h"

namespace platform::ui {

class COleControlContainer;

// One hosted control: its window and the UI activation its control last reported.
class COleControlSite {
 public:
  explicit COleControlSite(COleControlContainer& container);
  COleControlSite(const COleControlSite&) = delete;
  COleControlSite& operator=(const COleControlSite&) = delete;

  COleControlContainer& container() const { return container_; }
  PLATFORM_HWND window() const { return window_; }
  // True from the control's activation to its deactivation.
  bool ui_active() const { return ui_active_; }
  // Asks the control to leave its UI-active state.
  void UIDeactivate() const;

 private:
  friend class COleControlContainer;
  static void ControlActivated(void* context);
  static void ControlDeactivated(void* context);

  COleControlContainer& container_;
  PLATFORM_HWND window_ = 0;
  bool ui_active_ = false;
  PlatformControlSite callbacks_;
};

// The controls of one host window, and which of them is UI-active.
class COleControlContainer {
 public:
  explicit COleControlContainer(PLATFORM_HWND host) : host_(host) {}
  COleControlContainer(const COleControlContainer&) = delete;
  COleControlContainer& operator=(const COleControlContainer&) = delete;
  virtual ~COleControlContainer() = default;

  PLATFORM_HWND host() const { return host_; }
  // Creates the control registered under 'class_id' as a child of the host window, hosted by
  // a new site of this container; null, with *error, when it cannot be made (see
  // com::CreateControl).
  COleControlSite* CreateControl(std::string_view class_id, int x, int y, int width, int height,
                                 uint32_t style, uint32_t id, com::Control* control,
                                 std::string* error);
  // Forgets a site whose control's window is gone.
  void RemoveSite(const COleControlSite* site);
  bool HasSites() const { return !sites_.empty(); }
  COleControlSite* ui_active_site() const { return site_ui_active_; }

  // A site's control became UI-active: the site recorded so far is told to leave that state
  // (even when it is the same one) and the new site is recorded.
  virtual void OnUIActivate(COleControlSite* site);
  // A site's control left its UI-active state: no site is recorded when it was this one.
  virtual void OnUIDeactivate(COleControlSite* site);

 protected:
  COleControlSite* site_ui_active_ = nullptr;

 private:
  PLATFORM_HWND host_;
  std::vector<std::unique_ptr<COleControlSite>> sites_;
};

// Makes and keeps the container of every window that hosts controls.
class COccManager {
 public:
  COccManager() = default;
  COccManager(const COccManager&) = delete;
  COccManager& operator=(const COccManager&) = delete;
  virtual ~COccManager() = default;

  // The container of 'host', made by CreateContainer on first use.
  COleControlContainer& ContainerOf(PLATFORM_HWND host);
  // Creates a control in the container of 'parent' (see COleControlContainer::CreateControl);
  // a container made for it alone goes again when the control cannot be made.
  COleControlSite* CreateControl(PLATFORM_HWND parent, std::string_view class_id, int x, int y,
                                 int width, int height, uint32_t style, uint32_t id,
                                 com::Control* control, std::string* error);
  // Drops a site whose control's window is gone; a container left without sites goes too.
  void ReleaseSite(const COleControlSite* site);

 protected:
  // The factory of containers: one for each window that hosts controls.
  virtual std::unique_ptr<COleControlContainer> CreateContainer(PLATFORM_HWND host);

 private:
  std::map<PLATFORM_HWND, std::unique_ptr<COleControlContainer>> containers_;
};

// The manager of an application that installed none.
COccManager& DefaultOccManager();

}  // namespace platform::ui
