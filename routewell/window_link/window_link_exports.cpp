// Working with the GIS's own windows: lifting a window's size limit, the mouse position over a
// window, the hover reset value and the check for the product's menu.
#include <cstdint>
#include <exception>

#include "routewell.h"
#include "routewell/window_link/window_hook.h"
#include "routewell/window_link/window_queries.h"

extern "C" {

int32_t MP_SetupWindowHook(int32_t /*unused*/, PLATFORM_HWND window) {
  try {
    return routewell::SetupWindowHook(window) ? 1 : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

int32_t MP_RemoveWindowHook(PLATFORM_HWND window) {
  return routewell::RemoveWindowHook(window) ? 1 : 0;
}

void MP_GetMousePosition(PLATFORM_HWND window, int32_t* x, int32_t* y) {
  const platform::gfx::Point position = routewell::MousePositionIn(window);
  if (x != nullptr)
    *x = position.x;
  if (y != nullptr)
    *y = position.y;
}

int32_t MP_ResetHoverCoords(void) {
  return -9999;
}

int16_t MP_CheckForCartocrateMenu(PLATFORM_HWND window) {
  return routewell::HasCartocrateMenu(window) ? 1 : 0;
}

}  // extern "C"
