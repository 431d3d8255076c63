#include "skyplate/skyplate_app.h"

#include "common/dialogs/splash_screen.h"
#include "common/settings.h"
#include "platform/base/library.h"
#include "platform/ui/window.h"
#include "skyplate/premium/premium_endpoints.h"

#include <memory>
#include <utility>

namespace {
// An address inside this library, for finding the file it was loaded from.
const int kModuleAnchor = 0;
}  // namespace

CSkyplateApp::CSkyplateApp() : CWinApp(kSkyplateAppName) {}

bool CSkyplateApp::InitInstance() {
  SetRegistryKey("Quillmark");
  CWinApp::InitInstance();

  const std::string host = common::MachineSetting(*this, "System", "TerraServerHTTP");
  values_.map_service_host_setting = host.empty() ? skyplate::kBuiltInMapServiceHost : host;
  const std::string prefix = common::MachineSetting(*this, "System", "TerraServerRequest");
  values_.map_request_prefix = prefix.empty() ? skyplate::kDefaultMapRequestPrefix : prefix;
  if (const std::string port = common::MachineSetting(*this, "System", "TerraServerHTTPPort");
      !port.empty()) {
    values_.map_service_port = skyplate::ParseServicePort(port);
  }
  values_.module_directory = platform::ModuleDirectoryOf(&kModuleAnchor);
  InitPremiumEndpoints(*this, values_.premium_endpoints);
  values_.module_lock = std::make_shared<skyplate::ModuleLock>();
  return true;
}

bool CSkyplateApp::RemoveSplashScreen() {
  common::CSplashScreen* splash = std::exchange(values_.current_splash, nullptr);
  if (splash == nullptr || !platform::ui::IsWindow(splash->GetSafeHwnd()))
    return false;
  platform::ui::DestroyWindow(
      splash->GetSafeHwnd());  // the splash deletes itself when its window is gone
  return true;
}

int CSkyplateApp::ExitInstance() {
  RemoveSplashScreen();
  // A worker still running keeps its share of the lock; it finds its dialog closed.
  if (values_.module_lock)
    values_.module_lock->CloseAll();
  values_.module_lock.reset();
  return CWinApp::ExitInstance();
}
