// The installed map regions and the engine version, as a host asks for them before starting
// the engine.
#include <cstdint>

#include "routewell.h"
#include "routewell/engine/engine_installation.h"
#include "routewell/engine/engine_state.h"

extern "C" {

void MP_GetMapRegionsInstalled(PLATFORM_HWND /*window*/, int16_t* north_america, int16_t* europe) {
  if (north_america != nullptr)
    *north_america = 0;
  if (europe != nullptr)
    *europe = 0;
  const routewell::InstalledRegions regions = routewell::ReadEngineInstallation();
  if (north_america != nullptr)
    *north_america = regions.north_america ? 1 : 0;
  if (europe != nullptr)
    *europe = regions.europe ? 1 : 0;
}

int16_t MP_GetCurrentMapPointVersion(void) {
  return routewell::TheEngineState().engine_version;
}

}  // extern "C"
