#include "outside/engine/road_network.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "outside/engine/view.h"
#include "outside/engine/world_index.h"

namespace engine {

namespace {

// Candidates by the R-tree's plane, measured exactly; a few suffice since the plane's distances
// differ from the ground's by well under a percent around the world's middle.
constexpr size_t kCandidates = 8;

// Within this distance and away from the poles, a distance on the location's own plane differs
// from the ground's by under 2 per cent, so a candidate more than 5 per cent farther than the
// nearest on the plane cannot be the nearest on the ground and is not measured there.
constexpr double kPlaneTrustedKm = 20;
constexpr double kPlaneTrustedLatitude = 80;
constexpr double kPlaneSlack = 1.05;

const double kKmPerDegree = DistanceKm({0, 0}, {1, 0});

struct Candidate {
  uint32_t start;  // the segment's first point
  double t;        // where along the segment, from 0 to 1
  LatLon position;
  double plane_km;
};

}  // namespace

std::optional<RoadPoint> NearestRoadPoint(const WorldIndex& index, const LatLon& location) {
  // Projected on a local plane around the location, kilometres east and north.
  const double east_scale = std::cos(location.latitude * std::numbers::pi / 180);
  const auto plane = [&](const LatLon& p) {
    return std::pair{(p.longitude - location.longitude) * east_scale * kKmPerDegree,
                     (p.latitude - location.latitude) * kKmPerDegree};
  };
  const std::span<const LatLon> points = index.world.roads.AllPoints();
  std::array<SpatialIndex::NearSegment, kCandidates> found;
  std::array<Candidate, kCandidates> candidates;
  size_t count = 0;
  double nearest_plane_km = std::numeric_limits<double>::infinity();
  for (const auto& segment : index.spatial.NearestSegments(location, found)) {
    const LatLon& a = points[segment.item];
    const LatLon& b = points[segment.item + 1];
    const auto [ax, ay] = plane(a);
    const auto [bx, by] = plane(b);
    const double length2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
    const double t =
        length2 > 0 ? std::clamp(-(ax * (bx - ax) + ay * (by - ay)) / length2, 0.0, 1.0) : 0.0;
    const double plane_km = std::hypot(ax + t * (bx - ax), ay + t * (by - ay));
    nearest_plane_km = std::min(nearest_plane_km, plane_km);
    candidates[count++] = {segment.item, t, Between(a, b, t), plane_km};
  }
  const bool plane_trusted =
      nearest_plane_km < kPlaneTrustedKm && std::abs(location.latitude) < kPlaneTrustedLatitude;
  std::optional<RoadPoint> nearest;
  uint32_t nearest_start = 0;
  for (const Candidate& candidate : std::span(candidates).first(count)) {
    if (plane_trusted && candidate.plane_km > nearest_plane_km * kPlaneSlack)
      continue;
    const double km = DistanceKm(candidate.position, location);
    if (!nearest || km < nearest->km_away) {
      nearest = RoadPoint{0, 0, candidate.t, candidate.position, km};
      nearest_start = candidate.start;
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
