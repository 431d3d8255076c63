/*
 * Opens a new map window and initializes the engine into it, counting the start as good only when
 * the initialize call returns 1. On any other result it prints the install hint and uninitializes
 * before returning false, so callers do not keep a half-started engine. The region query before it
 * runs against the session's frame window.
 */
#include "outside/host/engine_start.h"

#include <iostream>

#include "outside/host/product_libraries.h"
#include "routewell.h"

namespace host {

bool StartNorthAmericaEngine(HostSession& session, std::string_view window_title, int width,
                             int height) {
  const auto& routewell = session.libraries().routewell;
  int16_t north_america = 0;
  int16_t europe = 0;
  RequireExport<decltype(MP_GetMapRegionsInstalled)>(routewell, "MP_GetMapRegionsInstalled")(
      session.windows().frame(), &north_america, &europe);
  const PLATFORM_HWND map_window = session.windows().AddMapWindow(window_title, width, height);
  if (RequireExport<decltype(MP_Initialize)>(routewell, "MP_Initialize")(1, map_window) == 1)
    return true;
  std::cerr << "gishost: the engine did not start with a map of North America (install it "
               "first: engine-install)\n";
  RequireExport<decltype(MP_UnInitialize)>(routewell, "MP_UnInitialize")();
  return false;
}

}  // namespace host
