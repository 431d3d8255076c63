/*
 * Starts and stops the library's application object: DDE registration and the control-container
 * manager on start, DDE release on exit.
 */
#include "routewell/routewell_app.h"

#include "platform/ui/dde.h"
#include "platform/ui/message_box.h"
#include "routewell/engine/engine_container.h"

namespace {

// Returns 0 for every DDE callback, whatever its arguments.
uintptr_t IgnoreDdeTransaction(unsigned, unsigned, uintptr_t, uintptr_t, uintptr_t, uintptr_t,
                               uintptr_t, uintptr_t) {
  return 0;
}

}  // namespace

CRoutewellApp::CRoutewellApp() : CWinApp("CartocrateMapInfo") {}

bool CRoutewellApp::InitInstance() {
  if (platform::DdeInitialize(&dde_instance_, IgnoreDdeTransaction, platform::kDdeClientOnly) !=
      platform::kDdeNoError) {
    platform::MessageBox(0, "Client DDE initialization failure", "Error", platform::kMbOk);
    // A failed registration leaves the instance at 0, which ExitInstance reads as nothing to
    // release.
    dde_instance_ = 0;
  }
  SetRegistryKey("Quillmark");
  EnableControlContainer(&routewell::TheOccManager());
  return CWinApp::InitInstance();
}

int CRoutewellApp::ExitInstance() {
  if (dde_instance_ != 0)
    platform::DdeUninitialize(dde_instance_);
  // Cleared even when it was already 0, so dde_instance() reports 0 after exit.
  dde_instance_ = 0;
  return CWinApp::ExitInstance();
}
