// The roads as a network: junctions where road points coincide, travel times by road class, the
// road point nearest a location, and how far one can drive from a location in a given time.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "outside/engine/world.h"

namespace engine {

// Default speeds of road classes 1 to 9, in km/h (interstate, limited access, other highway,
// arterial, street, ramp, ferry, trail, other).
inline constexpr double kDefaultSpeedsKmh[9] = {105, 90, 75, 55, 40, 50, 20, 10, 25};

// A location is on the network when a road passes within this distance.
inline constexpr double kMaxSnapKm = 2.0;

// A point on a road: on segment 'segment' of the road's densified points, 't' of the way along.
struct RoadPoint {
  size_t road = 0;
  size_t segment = 0;
  double t = 0;
  LatLon position;
  double km_away = 0;  // from the location it was found for
};

struct RoadEdge {
  size_t to = 0;
  size_t road = 0;  // index into the world's roads
  double km = 0;
  double hours = 0;
};

struct RoadNetwork {
  std::vector<LatLon> nodes;
  std::vector<std::vector<RoadEdge>> edges;  // per node, the edges leaving it
  std::vector<size_t> cut_nodes;             // the node of each cut asked for, in order
};

// The road point nearest a location, on the roads that can be driven (speed above 0).
std::optional<RoadPoint> NearestRoadPoint(const World& world, const double speeds_kmh[9],
                                          const LatLon& location);

// The network of the roads that can be driven, with a node at each of the cuts.
RoadNetwork BuildRoadNetwork(const World& world, const double speeds_kmh[9],
                             const std::vector<RoadPoint>& cuts = {});

// The outline of the area reachable from 'start' within 'minutes' along the roads, as a closed
// ring of positions (convex, counter-clockwise, the first point not repeated); nothing, with
// *error set, when no road passes near the start.
std::optional<std::vector<LatLon>> DriveTimeZone(const World& world, const double speeds_kmh[9],
                                                 const LatLon& start, double minutes,
                                                 std::string* error);

}  // namespace engine
