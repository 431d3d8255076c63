// Making sure the map data of a region can be reached before the engine is asked for a map of
// it: beside the installed engine, where the installation says, on any CD-ROM drive, and
// otherwise after the user inserts the disc.
#pragma once

#include <cstdint>

#include "platform_types.h"

namespace routewell {

// True as soon as the region's data file is found (region 1 North America, any other value
// Europe). Looks beside the installed engine once, then at the drive candidates (built from the
// configured data file when not built yet) and at every CD-ROM drive; while nothing is found
// asks the user, owned by 'owner', to insert the disc: Retry looks again (not beside the
// engine), Cancel gives false.
bool EnsureMapDataAvailable(int32_t region, PLATFORM_HWND owner);

}  // namespace routewell
