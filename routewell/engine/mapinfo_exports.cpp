// Linking the GIS: its automation object gets the callback that reports its status-bar text.
#include <cstdint>

#include "platform/com/dispatch.h"
#include "routewell.h"
#include "routewell/engine/mapinfo_callback.h"

extern "C" {

int32_t MP_AttachMIAutomationObject(void* mapinfo) {
  routewell::AttachMapInfo(static_cast<platform::com::Dispatch*>(mapinfo));
  return 1;
}

}  // extern "C"
