// The roads as a network: junctions where road points coincide, travel times by road class, and
// how far one can drive from a location in a given time.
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

// The outline of the area reachable from 'start' within 'minutes' along the roads, as a closed
// ring of positions (convex, counter-clockwise, the first point not repeated); nothing, with
// *error set, when no road passes near the start.
std::optional<std::vector<LatLon>> DriveTimeZone(const World& world, const double speeds_kmh[9],
                                                 const LatLon& start, double minutes,
                                                 std::string* error);

}  // namespace engine
