/*
 * Picks the owner window for request dialogs and parses the port setting. Both depend only on
 * their inputs, apart from the check that the splash window still exists.
 */
#include "skyplate/module_values.h"

#include "common/dialogs/splash_screen.h"
#include "platform/ui/window.h"

namespace skyplate {

PLATFORM_HWND DialogOwner(const ModuleValues& values) {
  if (values.current_splash != nullptr) {
    const PLATFORM_HWND splash = values.current_splash->GetSafeHwnd();
    // A recorded splash whose window is gone falls back to the host window.
    if (platform::ui::IsWindow(splash))
      return splash;
  }
  return values.host_window;
}

uint16_t ParseServicePort(std::string_view text) {
  uint32_t port = 0;
  for (const char c : text) {
    if (c < '0' || c > '9')
      break;
    port = port * 10 + static_cast<uint32_t>(c - '0');
    // Checking after each digit keeps the uint32_t from overflowing: for "65536", the fifth digit
    // returns 0.
    if (port > 65535)
      return 0;
  }
  return static_cast<uint16_t>(port);
}

}  // namespace skyplate
