// Starting and stopping the engine and switching its map, as a host script does before it asks
// for images, addresses or routes.
#include <cstdint>
#include <exception>
#include <string>

#include "common/c_text.h"
#include "routewell.h"
#include "routewell/engine/engine_lifecycle.h"
#include "routewell/engine/engine_state.h"
#include "routewell/export_values.h"

using routewell::LowHalf;

extern "C" {

int16_t MP_Initialize(int32_t region, PLATFORM_HWND mapinfo_window) {
  return routewell::StartEngine(LowHalf(region), mapinfo_window) ? 1 : 0;
}

void MP_UnInitialize(void) {
  routewell::StopEngine();
}

int16_t MP_SetCurrentMap(int32_t region, PLATFORM_HWND owner) {
  return routewell::SwitchMap(LowHalf(region), owner) ? 1 : 0;
}

int32_t MP_GetCurrentMap(void) {
  const auto& control = routewell::TheEngineState().map_control;
  if (!control)
    return 0;
  try {
    return control->GetCurrentMap();
  } catch (const std::exception&) {
    return 0;
  }
}

int32_t MP_ResetCurrentMap(void) {
  routewell::ReopenCurrentMap();
  return 1;
}

int16_t MP_OpenPTM(const char* path) {
  return routewell::OpenMapFile(std::string(common::TextOrEmpty(path))) ? 1 : 0;
}

}  // extern "C"
