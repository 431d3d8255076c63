// Places of the fixture world's roads for route tests, and what the engine's sphere makes of
// the way between them.
#pragma once

#include <numbers>

#include "common/spherical_distance.h"

namespace routewell_test {

struct Place {
  double latitude;
  double longitude;
};

// Kilometres along a straight stretch of road, on the engine's sphere.
inline double RoadKm(const Place& from, const Place& to) {
  return common::SphericalDistance(from.latitude, to.latitude, from.longitude, to.longitude,
                                   std::numbers::pi / 180.0) /
         1000.0;
}

// The engine's default speed of streets (road class 5), km/h.
inline constexpr double kStreetKmh = 40;

}  // namespace routewell_test
