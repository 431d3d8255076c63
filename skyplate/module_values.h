// Skyplate's module-wide values: what initialisation reads from the machine-wide settings and
// what the imagery requests share from load to unload.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform_types.h"
#include "skyplate/dialog_worker.h"
#include "skyplate/premium/account_identifier.h"
#include "skyplate/premium/premium_endpoints.h"
#include "skyplate/proxy_settings.h"

namespace common {
class CSplashScreen;
}  // namespace common

namespace skyplate {

// The map service asked when no machine-wide setting names another.
inline constexpr char kBuiltInMapServiceHost[] = "imagery.skyplate.localhost";
inline constexpr char kDefaultMapRequestPrefix[] = "ogcmap.ashx?version=1.1.1&request=GetMap";
inline constexpr uint16_t kDefaultMapServicePort = 80;

struct ModuleValues {
  // The host's frame window, recorded by the splash export; owner of later dialogs. Atomic:
  // the credits workers read it for the owner of their warnings.
  std::atomic<PLATFORM_HWND> host_window = 0;
  common::CSplashScreen* current_splash = nullptr;
  std::string map_service_host_setting = kBuiltInMapServiceHost;
  std::string map_request_prefix = kDefaultMapRequestPrefix;
  uint16_t map_service_port = kDefaultMapServicePort;
  // The host the next map request goes to; requests rotate it after failures.
  std::string current_map_service_host = kBuiltInMapServiceHost;
  int32_t failed_request_counter = 0;
  ProxySettings proxy;
  // The directory that holds the Skyplate library, with a trailing separator.
  std::string module_directory;
  // The premium service's endpoints and the one the next attempt goes to.
  PremiumEndpoints premium_endpoints;
  AccountIdentifier account;
  // Guards the flags that the dialogs share with their background threads; exists from
  // initialisation to exit, and for as long as a worker still runs.
  std::shared_ptr<ModuleLock> module_lock;
};

// The window that owns the dialogs of Skyplate's network requests: the splash screen while one
// is open, otherwise the host window.
PLATFORM_HWND DialogOwner(const ModuleValues& values);

// The port named by a "TerraServerHTTPPort" setting: its leading decimal digits ("8080x" is
// 8080). A text that does not begin with a digit, or a number beyond 65535, gives 0.
uint16_t ParseServicePort(std::string_view text);

}  // namespace skyplate
