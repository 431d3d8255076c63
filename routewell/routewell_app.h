// Routewell's application object: it registers the library with the platform's DDE manager as
// a client that takes no transactions and installs the library's control-container manager.
#pragma once

#include <cstdint>

#include "platform/ui/win_app.h"

class CRoutewellApp : public platform::CWinApp {
 public:
  CRoutewellApp();
  bool InitInstance() override;
  int ExitInstance() override;

  // The DDE instance; 0 when registration failed or after exit.
  uint32_t dde_instance() const { return dde_instance_; }

 private:
  uint32_t dde_instance_ = 0;
};

// The one application object of the loaded library.
CRoutewellApp& TheRoutewellApp();
