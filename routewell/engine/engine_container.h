// The containers of the windows that host the engine's control. The framework's container
// tells the UI-active control to leave that state whenever any control reports activation,
// the same one included; the engine reports activation at every click, so that would take its
// own UI away each time it is clicked. This container keeps the control that is already active.
#pragma once

#include <memory>

#include "platform/ui/framework/control_container.h"

namespace routewell {

class CMyOleControlContainer : public platform::ui::COleControlContainer {
 public:
  using COleControlContainer::COleControlContainer;

  // A notification without a site, or for the site already recorded, changes nothing;
  // otherwise the recorded site leaves its UI-active state and the new one is recorded.
  void OnUIActivate(platform::ui::COleControlSite* site) override;
};

// Makes a CMyOleControlContainer for every window that hosts controls.
class CMyOccManager : public platform::ui::COccManager {
 protected:
  std::unique_ptr<platform::ui::COleControlContainer> CreateContainer(PLATFORM_HWND host) override;
};

// The library's one container manager, installed when the library starts.
CMyOccManager& TheOccManager();

}  // namespace routewell
