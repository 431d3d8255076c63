// Drive-time zones: the area reachable from a point within a driving time, asked of the engine
// and kept as the longitudes and latitudes of its outline for the caller to read node by node.
#pragma once

#include <cstdint>

namespace routewell {

// Asks the engine for the zone reachable from a point within 'minutes', keeps its outline and
// removes the zone from the map again. The number of outline nodes; 0 (and no nodes) when the
// map data is unavailable or the engine fails (no road near the point, a time it refuses).
int32_t GenerateDriveZone(double longitude, double latitude, int32_t minutes);

// The number of nodes kept from the last zone.
int32_t DriveZoneNodeCount();

// Writes node 'index' (from 0) of the last zone's outline (a null pointer is skipped): 0
// written, 1 the index is outside 0 to the count - 1.
int32_t DriveZoneNode(int32_t index, double* longitude, double* latitude);

}  // namespace routewell
