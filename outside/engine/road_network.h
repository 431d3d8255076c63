// Locations on the road network: the road point nearest a location, found through the world
// index's R-tree of road segments.
#pragma once

#include <optional>

#include "outside/engine/world.h"

namespace engine {

struct WorldIndex;

// A location is on the network when a road passes within this distance.
inline constexpr double kMaxSnapKm = 2.0;

// A point on a road: on segment 'segment' (from point 'segment' to the next), 't' of the way
// along it.
struct RoadPoint {
  size_t road = 0;
  size_t segment = 0;
  double t = 0;
  LatLon position;
  double km_away = 0;  // from the location it was found for
};

// The road point nearest a location, on a road that can be driven; nothing on a world without
// such roads.
std::optional<RoadPoint> NearestRoadPoint(const WorldIndex& index, const LatLon& location);

}  // namespace engine
