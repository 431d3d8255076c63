// Host helpers, settings and distance: the exports that Routewell shares with Skyplate.
#include <cstdint>

#include "common/c_text.h"
#include "common/host_helpers.h"
#include "common/settings.h"
#include "common/spherical_distance.h"
#include "routewell.h"
#include "routewell/routewell_app.h"

using common::TextOrEmpty;

extern "C" {

// Null section or value names are read as empty strings; the value is written into 'out' without a
// size.
void MP_GetRegString(const char* section, const char* value_name, char* out) {
  common::ReadUserSetting(TheRoutewellApp(), TextOrEmpty(section), TextOrEmpty(value_name), out);
}

// 1 when the user setting was written, 0 when not.
int32_t MP_WriteRegString(const char* section, const char* value_name, const char* text) {
  return common::WriteUserSetting(TheRoutewellApp(), TextOrEmpty(section), TextOrEmpty(value_name),
                                  TextOrEmpty(text))
             ? 1
             : 0;
}

// Reads the machine-wide setting rather than the user's, and passes the helper's result straight
// through.
int32_t MP_GetLocalMachineRegString(const char* section, const char* value_name, char* out) {
  return common::ReadMachineSetting(TheRoutewellApp(), TextOrEmpty(section),
                                    TextOrEmpty(value_name), out);
}

// Both latitudes come first, then both longitudes; the application's degree factor sets the unit
// of the result.
double MP_SphericalDistance(double latitude1, double latitude2, double longitude1,
                            double longitude2) {
  return common::SphericalDistance(latitude1, latitude2, longitude1, longitude2,
                                   common::kRoutewellDegreeFactor);
}

// Unlike the exports above, the name is passed on without TextOrEmpty.
const char* MP_GetEnvironment(const char* name) {
  return common::EnvironmentValueIntoBuffer(name);
}

// An existing target file is replaced.
int32_t MP_CopyFile(const char* existing, const char* target) {
  return common::CopyFileReplacing(existing, target);
}

int32_t MP_SetArcGISMessageFilter(int32_t /*filter*/) {
  return 0;
}

}  // extern "C"
