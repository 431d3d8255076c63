// The library's one application object: constructed and initialised when the library is loaded,
// ended and destroyed when it is unloaded.
#include "platform/base/process_lifetime.h"
#include "skyplate/skyplate_app.h"

namespace {
// Never destroyed: a credits worker that nobody waits for may still read the module's values
// while the process exits. Its exit still runs when the library is unloaded.
CSkyplateApp& the_app = platform::KeepUntilProcessExit(new CSkyplateApp);
platform::AppLifetime the_app_lifetime(the_app);
}  // namespace

CSkyplateApp& TheSkyplateApp() {
  return the_app;
}
