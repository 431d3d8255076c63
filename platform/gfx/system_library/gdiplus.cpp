// The system graphics library under the name the libraries load it by ("GdiPlus.dll", found as
// libgdiplus.so beside libplatform.so): its start-up and shut-down exports.
#include <cstdint>

#include "platform/gfx/startup.h"

extern "C" {

__attribute__((visibility("default"))) int GdiplusStartup(uintptr_t* token, const void* /*input*/,
                                                          void* /*output*/) {
  if (token == nullptr) return 2;  // invalid parameter
  *token = platform::gfx::GraphicsStartup();
  return 0;
}

__attribute__((visibility("default"))) void GdiplusShutdown(uintptr_t token) {
  platform::gfx::GraphicsShutdown(token);
}

}  // extern "C"
