// Drive-time zones: the roads reachable from a location within a time, and an outline that
// follows them: every reached stretch of road widened by a margin on both sides and the whole
// merged, so the zone holds no land far from a reached road and has holes where roads do not
// reach.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "outside/engine/world_index.h"

namespace engine {

// How far the zone reaches to either side of a reached road, in kilometres.
inline constexpr double kZoneMarginKm = 0.06;

struct ZoneOutline {
  std::vector<LatLon> outline;             // the outer ring, first point not repeated
  std::vector<std::vector<LatLon>> holes;  // rings of land inside that no road reaches
};

// The zone reachable from 'start' within 'minutes' at the class speeds; nothing, with *error set,
// when no road passes near the start.
std::optional<ZoneOutline> DriveTimeZone(const WorldIndex& index, const double speeds_kmh[9],
                                         const LatLon& start, double minutes, std::string* error);

}  // namespace engine
