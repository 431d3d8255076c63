// Skyplate's application object: from load to unload it holds the module-wide values.
#pragma once

#include "platform/ui/win_app.h"
#include "skyplate/module_values.h"

// The application name: message-box caption, settings subkey and the user agent of requests.
inline constexpr char kSkyplateAppName[] = "AerolithMapInfo";

class CSkyplateApp : public platform::CWinApp {
 public:
  CSkyplateApp();
  bool InitInstance() override;
  int ExitInstance() override;

  skyplate::ModuleValues& values() { return values_; }

  // Destroys the current splash window if it still exists; true when one was destroyed. The
  // splash is forgotten either way.
  bool RemoveSplashScreen();

 private:
  skyplate::ModuleValues values_;
};

// The one application object of the loaded library.
CSkyplateApp& TheSkyplateApp();
