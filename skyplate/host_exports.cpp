// Host helpers, settings and distance: the exports that Skyplate shares with Routewell.
#include <cstdint>

#include "common/c_text.h"
#include "common/host_helpers.h"
#include "common/settings.h"
#include "common/spherical_distance.h"
#include "platform/base/library.h"
#include "skyplate.h"
#include "skyplate/skyplate_app.h"

using common::TextOrEmpty;

extern "C" {

void AL_GetRegString(const char* section, const char* value_name, char* out) {
  // TextOrEmpty turns a null section or value name into empty text; out is passed on unchecked.
  common::ReadUserSetting(TheSkyplateApp(), TextOrEmpty(section), TextOrEmpty(value_name), out);
}

int32_t AL_WriteRegString(const char* section, const char* value_name, const char* text) {
  return common::WriteUserSetting(TheSkyplateApp(), TextOrEmpty(section), TextOrEmpty(value_name),
                                  TextOrEmpty(text))
             ? 1
             : 0;
}

int32_t AL_GetLocalMachineRegString(const char* section, const char* value_name, char* out) {
  // Returns whatever the machine-setting read reports, as an int32_t.
  return common::ReadMachineSetting(TheSkyplateApp(), TextOrEmpty(section), TextOrEmpty(value_name),
                                    out);
}

double AL_SphericalDistance(double latitude1, double latitude2, double longitude1,
                            double longitude2) {
  // The arguments go in the order latitudes first, then longitudes, with Skyplate's own degree
  // factor.
  return common::SphericalDistance(latitude1, latitude2, longitude1, longitude2,
                                   common::kSkyplateDegreeFactor);
}

const char* AL_GetEnvironment(const char* name) {
  // The name is passed on without TextOrEmpty, unlike in the settings exports.
  return common::EnvironmentValueIntoBuffer(name);
}

int32_t AL_CopyFile(const char* existing, const char* target) {
  return common::CopyFileReplacing(existing, target);
}

// Loads the system graphics library, calls its shutdown entry with token 0, and then frees it.
// Returns 0 when the library or the entry is not found, otherwise whether the free succeeded.
int32_t AL_Shutdown(void) {
  platform::Library graphics = platform::Library::LoadSystem("GdiPlus.dll");
  if (!graphics.IsLoaded())
    return 0;
  // The graphics library's entry points use the platform's standard calling convention.
  using ShutdownFunction = void PLATFORM_STDCALL(uintptr_t token);
  auto* shutdown = graphics.Find<ShutdownFunction>("GdiplusShutdown");
  if (shutdown == nullptr)
    return 0;
  shutdown(0);
  // The result reflects only the release of the handle loaded here, not the shutdown call, which
  // returns nothing.
  return graphics.Free() ? 1 : 0;
}

}  // extern "C"
