/*
 * Keeps one container for each window that hosts controls, with a site for each control and a
 * record of which site is UI-active. COccManager maps host windows to containers, which its
 * virtual factory makes on first use. A container hands com::CreateControl the site's callback
 * record, whose context is the site itself, so activation reports come back through the static
 * callbacks to the site and its container. Containers own their sites and the manager owns the
 * containers, so removing an entry frees it.
 */
#include "platform/ui/framework/control_container.h"

#include <algorithm>

#include "platform/ui/messages.h"

namespace platform::ui {

// The callback context is this site's address. Sites live in unique_ptrs, so that address stays
// valid when the container's vector grows.
COleControlSite::COleControlSite(COleControlContainer& container)
    : container_(container), callbacks_{this, ControlActivated, ControlDeactivated} {}

void COleControlSite::UIDeactivate() const {
  if (window_ != 0)
    SendMessage(window_, com::kWmUiDeactivate, 0, 0);
}

void COleControlSite::ControlActivated(void* context) {
  auto* site = static_cast<COleControlSite*>(context);
  site->ui_active_ = true;
  site->container_.OnUIActivate(site);
}

void COleControlSite::ControlDeactivated(void* context) {
  auto* site = static_cast<COleControlSite*>(context);
  site->ui_active_ = false;
  site->container_.OnUIDeactivate(site);
}

COleControlSite* COleControlContainer::CreateControl(std::string_view class_id, int x, int y,
                                                     int width, int height, uint32_t style,
                                                     uint32_t id, com::Control* control,
                                                     std::string* error) {
  // The site exists before the control so that its callbacks can be handed over. If creation
  // fails, the unique_ptr frees the site.
  auto site = std::make_unique<COleControlSite>(*this);
  if (com::CreateControl(class_id, host_, x, y, width, height, style, id, control, error,
                         &site->callbacks_) != com::kOk) {
    return nullptr;
  }
  site->window_ = control->window;
  sites_.push_back(std::move(site));
  return sites_.back().get();
}

void COleControlContainer::RemoveSite(const COleControlSite* site) {
  // The record is cleared before the site is freed, so ui_active_site never returns a freed site.
  if (site_ui_active_ == site)
    site_ui_active_ = nullptr;
  std::erase_if(sites_, [site](const auto& held) { return held.get() == site; });
}

void COleControlContainer::OnUIActivate(COleControlSite* site) {
  // The new site is recorded only after the old one is told to deactivate. A deactivation report
  // that arrives during that call therefore matches the old site and cannot wipe the new record.
  if (site_ui_active_)
    site_ui_active_->UIDeactivate();
  site_ui_active_ = site;
}

void COleControlContainer::OnUIDeactivate(COleControlSite* site) {
  if (site_ui_active_ == site)
    site_ui_active_ = nullptr;
}

COleControlContainer& COccManager::ContainerOf(PLATFORM_HWND host) {
  // operator[] adds an empty entry for a new host, which the factory then fills.
  auto& container = containers_[host];
  if (!container)
    container = CreateContainer(host);
  return *container;
}

COleControlSite* COccManager::CreateControl(PLATFORM_HWND parent, std::string_view class_id, int x,
                                            int y, int width, int height, uint32_t style,
                                            uint32_t id, com::Control* control,
                                            std::string* error) {
  COleControlContainer& container = ContainerOf(parent);
  COleControlSite* const site =
      container.CreateControl(class_id, x, y, width, height, style, id, control, error);
  // An empty container is dropped here, so a failed first control leaves no entry for the host.
  if (!site && !container.HasSites())
    containers_.erase(parent);
  return site;
}

void COccManager::ReleaseSite(const COleControlSite* site) {
  if (!site)
    return;
  const auto found = containers_.find(site->container().host());
  // The site is left alone unless its container is the one the manager holds for that host.
  if (found == containers_.end() || found->second.get() != &site->container())
    return;
  found->second->RemoveSite(site);
  if (!found->second->HasSites())
    containers_.erase(found);
}

std::unique_ptr<COleControlContainer> COccManager::CreateContainer(PLATFORM_HWND host) {
  return std::make_unique<COleControlContainer>(host);
}

// Never destroyed: libraries' objects that end at process exit may still reach it.
COccManager& DefaultOccManager() {
  static auto* const manager = new COccManager;
  return *manager;
}

}  // namespace platform::ui
