// Looking a place up by name, and the one marker the library keeps on the engine's map for a
// found location (the info tool places the same marker).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "routewell/engine/location_conversion.h"

namespace routewell {

struct FoundPlace {
  std::string name;
  LatLon position;
};

// Removes the found-location marker first, then asks the engine to find the text (with the
// caller's option) and removes the engine's own result from its map. Nothing when the map data
// is unavailable, there is no map, or the engine finds nothing; an engine error is reported to
// the user first.
std::optional<FoundPlace> FindLocation(const std::string& text, int32_t option);

// Puts a highlighted marker with that name at the position and keeps it as the found-location
// marker (an earlier one stays on the map, no longer kept). False on an engine error, which is
// reported to the user, or without a map.
bool InsertFoundLocation(double latitude, double longitude, const std::string& name);

// Takes the kept marker off the map; nothing when none is kept. Engine errors are swallowed.
void ClearFoundLocation();

// Keeps a marker as the found-location marker.
void KeepFoundLocationMarker(platform::com::DispatchRef marker);

}  // namespace routewell
