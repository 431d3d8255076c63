// The library's one application object: constructed and initialised when the library is loaded,
// ended and destroyed when it is unloaded.
#include "routewell/routewell_app.h"

namespace {
CRoutewellApp the_app;
platform::AppLifetime the_app_lifetime(the_app);
}  // namespace

CRoutewellApp& TheRoutewellApp() {
  return the_app;
}
