// The system's time zone as the libraries see it.
#pragma once

namespace platform {

// Minutes to add to local standard time to get UTC (UTC = local time + bias), ignoring daylight
// saving: 300 in New York, -60 in Berlin, 0 in London. Follows TZ, else the system zone.
int TimeZoneBiasMinutes();

}  // namespace platform
