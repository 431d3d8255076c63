// The engine's start and shutdown in the hidden host window, and the switch of the active map
// to a region's new map.
#pragma once

#include <cstdint>
#include <string>

#include "platform_types.h"

namespace routewell {

// Shuts a running engine down, then creates the host window and the control in it, makes a map
// of the region and prepares it. True when the engine runs with that map; false otherwise,
// with a host window and control left for the next shutdown when only the map failed.
bool StartEngine(int16_t region, PLATFORM_HWND mapinfo_window);

// Drops the active map, the control and the host window; the engine state has no region.
void StopEngine();

// Makes the region's new map the active map (true), unless it is already the current region.
// Checks the region's map data first (asking for the disc, owned by 'owner'); an engine error
// is reported in a message box. False leaves no current region.
bool SwitchMap(int16_t region, PLATFORM_HWND owner);

// Makes the current region's map anew (a switch away from the region and back to it, owned by
// the GIS window); what the switch reports is not passed on.
void ReopenCurrentMap();

// Makes the map saved in a file the active map (true), keeping the current region; an engine
// error is reported in a message box.
bool OpenMapFile(const std::string& path);

}  // namespace routewell
