// The library's one application object: constructed and initialised when the library is loaded,
// ended and destroyed when it is unloaded.
#include "skyplate/skyplate_app.h"

namespace {
CSkyplateApp the_app;
platform::AppLifetime the_app_lifetime(the_app);
}  // namespace

CSkyplateApp& TheSkyplateApp() {
  return the_app;
}
