#include "outside/engine/road_network.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "outside/engine/view.h"
#include "outside/engine/world_index.h"

namespace engine {

namespace {

// Candidates by the R-tree's plane, measured exactly; a few suffice since the plane's distances
// differ from the ground's by well under a percent around the world's middle.
constexpr size_t kCandidates = 8;

}  // namespace

std::optional<RoadPoint> NearestRoadPoint(const WorldIndex& index, const LatLon& location) {
  // Projected on a local plane around the location, kilometres east and north.
  const double km_per_degree = DistanceKm({0, 0}, {1, 0});
  const double east_scale = std::cos(location.latitude * std::numbers::pi / 180);
  const auto plane = [&](const LatLon& p) {
    return std::pair{(p.longitude - location.longitude) * east_scale * km_per_degree,
                     (p.latitude - location.latitude) * km_per_degree};
  };
  std::optional<RoadPoint> nearest;
  for (const size_t segment_id : index.spatial.NearestSegments(location, kCandidates)) {
    const auto [road, segment] = index.graph.RoadSegment(segment_id);
    const std::span<const LatLon> points = index.world.roads.Points(road);
    const LatLon& a = points[segment];
    const LatLon& b = points[segment + 1];
    const auto [ax, ay] = plane(a);
    const auto [bx, by] = plane(b);
    const double length2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
    const double t =
        length2 > 0 ? std::clamp(-(ax * (bx - ax) + ay * (by - ay)) / length2, 0.0, 1.0) : 0.0;
    const LatLon position{a.latitude + t * (b.latitude - a.latitude),
                          a.longitude + t * (b.longitude - a.longitude)};
    const double km = DistanceKm(position, location);
    if (!nearest || km < nearest->km_away)
      nearest = RoadPoint{road, segment, t, position, km};
  }
  return nearest;
}

}  // namespace engine
