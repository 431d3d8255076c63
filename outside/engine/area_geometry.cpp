/*
 * Tests points against an area's rings by ray casting and finds the middle of its bounding box,
 * treating latitude and longitude as plane coordinates.
 */
#include "outside/engine/area_geometry.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

bool InsideRing(const std::vector<LatLon>& ring, const LatLon& point) {
  bool inside = false;
  // j trails i, so the closing edge from the last point back to the first is tested too; an empty
  // ring makes the loop run zero times.
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const LatLon& a = ring[i];
    const LatLon& b = ring[j];
    // Only edges that straddle the point's latitude count, which also keeps the divisor from being
    // zero.
    if ((a.latitude > point.latitude) != (b.latitude > point.latitude) &&
        point.longitude < (b.longitude - a.longitude) * (point.latitude - a.latitude) /
                                  (b.latitude - a.latitude) +
                              a.longitude) {
      inside = !inside;
    }
  }
  return inside;
}

}  // namespace

bool Inside(const Area& area, const LatLon& point) {
  return std::any_of(area.rings.begin(), area.rings.end(),
                     [&](const auto& ring) { return InsideRing(ring, point); });
}

LatLon MiddleOf(const Area& area) {
  // With no points these starting bounds stay inverted, and the result is latitude 0, longitude 0.
  double south = 90, north = -90, west = 180, east = -180;
  for (const auto& ring : area.rings) {
    for (const LatLon& point : ring) {
      south = std::min(south, point.latitude);
      north = std::max(north, point.latitude);
      west = std::min(west, point.longitude);
      east = std::max(east, point.longitude);
    }
  }
  return {(south + north) / 2, (west + east) / 2};
}

}  // namespace engine
