/*
 * A container that leaves the control already UI-active in place when it reports activation again,
 * and the process-wide manager that creates one such container for each host window.
 */
#include "routewell/engine/engine_container.h"

#include "platform/base/process_lifetime.h"

namespace routewell {

void CMyOleControlContainer::OnUIActivate(platform::ui::COleControlSite* site) {
  if (!site || site == site_ui_active_)
    return;
  if (site_ui_active_)
    site_ui_active_->UIDeactivate();
  site_ui_active_ = site;
}

std::unique_ptr<platform::ui::COleControlContainer> CMyOccManager::CreateContainer(
    PLATFORM_HWND host) {
  return std::make_unique<CMyOleControlContainer>(host);
}

CMyOccManager& TheOccManager() {
  // Never destroyed, like the engine state whose control its containers hold.
  static CMyOccManager& manager = platform::KeepUntilProcessExit(new CMyOccManager);
  return manager;
}

}  // namespace routewell
