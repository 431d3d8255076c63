// The time zone on Windows: the system's own bias.
#include "platform/base/time_zone.h"

#include "platform/base/win32/windows_api.h"

namespace platform {

int TimeZoneBiasMinutes() {
  TIME_ZONE_INFORMATION zone{};
  if (GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID)
    return 0;
  return static_cast<int>(zone.Bias);
}

}  // namespace platform
