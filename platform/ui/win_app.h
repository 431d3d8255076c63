// The application object of a library, as the class framework gives it: a name, the settings
// key, and the instance initialisation and exit that bracket the library's life.
#pragma once

#include <string>

#include "platform/ui/framework/control_container.h"

namespace platform {

class CWinApp {
 public:
  explicit CWinApp(std::string app_name) : app_name_(std::move(app_name)) {}
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;
  virtual ~CWinApp() = default;

  // Runs once, when the library has been loaded; true when the library is usable.
  virtual bool InitInstance() { return true; }
  // Runs once, before the library is unloaded; the result is the exit code.
  virtual int ExitInstance() { return 0; }

  // The name used as message-box caption and as the settings subkey.
  const std::string& AppName() const { return app_name_; }
  // The key below HKEY_CURRENT_USER\Software under which the per-user settings live.
  const std::string& RegistryKey() const { return registry_key_; }
  void SetRegistryKey(std::string key) { registry_key_ = std::move(key); }

  // Installs the manager that makes the containers of the windows hosting this application's
  // controls; without one the framework's own is used.
  void EnableControlContainer(ui::COccManager* manager) { occ_manager_ = manager; }
  ui::COccManager& OccManager() const {
    return occ_manager_ ? *occ_manager_ : ui::DefaultOccManager();
  }

 private:
  ui::COccManager* occ_manager_ = nullptr;
  std::string app_name_;
  std::string registry_key_;
};

// Runs an application object's initialisation when the library is loaded and its exit when it
// is unloaded. Define it right after the application object, in the same file, so that it is
// constructed after the object and destroyed before it.
class AppLifetime {
 public:
  explicit AppLifetime(CWinApp& app) : app_(app) { app_.InitInstance(); }
  AppLifetime(const AppLifetime&) = delete;
  AppLifetime& operator=(const AppLifetime&) = delete;
  ~AppLifetime() { app_.ExitInstance(); }

 private:
  CWinApp& app_;
};

}  // namespace platform
