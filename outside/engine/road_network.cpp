#include "outside/engine/road_network.h"

#include <algorithm>
#include <array>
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
  const std::span<const LatLon> points = index.world.roads.AllPoints();
  std::array<SpatialIndex::NearSegment, kCandidates> candidates;
  std::optional<RoadPoint> nearest;
  uint32_t nearest_start = 0;  // the nearest segment's first point
  for (const auto& candidate : index.spatial.NearestSegments(location, candidates)) {
    const LatLon& a = points[candidate.item];
    const LatLon& b = points[candidate.item + 1];
    const auto [ax, ay] = plane(a);
    const auto [bx, by] = plane(b);
    const double length2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
    const double t =
        length2 > 0 ? std::clamp(-(ax * (bx - ax) + ay * (by - ay)) / length2, 0.0, 1.0) : 0.0;
    const LatLon position{a.latitude + t * (b.latitude - a.latitude),
                          a.longitude + t * (b.longitude - a.longitude)};
    const double km = DistanceKm(position, location);
    if (!nearest || km < nearest->km_away) {
      nearest = RoadPoint{0, 0, t, position, km};
      nearest_start = candidate.item;
    }
  }
  // Only the nearest is placed on its road.
  if (nearest) {
    nearest->road = index.world.roads.RoadOfPoint(nearest_start);
    nearest->segment = nearest_start - index.world.roads.FirstPoints()[nearest->road];
  }
  return nearest;
}

}  // namespace engine
