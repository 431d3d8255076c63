/*
 * Computes the area reachable by road from a location within a time. The start is snapped to the
 * nearest road point. The rest of the work happens in a local plane centred on that point, so the
 * time-bounded search and the margin are in kilometres. The search at the map's class speeds,
 * preferring the quickest roads, yields the reached stretches. These are widened and merged into
 * rings, which are mapped back to latitude and longitude.
 */
#include "outside/engine/drive_time_zone.h"

#include <algorithm>

#include "outside/engine/road_network.h"
#include "outside/engine/route_plan.h"
#include "outside/engine/route_search.h"
#include "outside/engine/zone_grid.h"
#include "outside/engine/zone_plane.h"
#include "outside/engine/zone_search.h"

namespace engine {

namespace {

// Converts each planar corner back to a position, keeping order and count.
std::vector<LatLon> PositionsOf(const LocalPlane& plane, const std::vector<PlanePoint>& ring) {
  std::vector<LatLon> positions;
  positions.reserve(ring.size());
  for (const PlanePoint& corner : ring)
    positions.push_back(plane.From(corner));
  return positions;
}

}  // namespace

std::optional<ZoneOutline> DriveTimeZone(const WorldIndex& index, const double speeds_kmh[9],
                                         const LatLon& start, double minutes, std::string* error) {
  const std::optional<RoadPoint> point = NearestRoadPoint(index, start);
  // Fails both when no road point is found and when the nearest one is farther than kMaxSnapKm.
  if (!point || point->km_away > kMaxSnapKm) {
    *error = "Unable to create a drive-time zone: there is no road near the location.";
    return std::nullopt;
  }
  const RouteCost cost{index.graph, speeds_kmh, kPreferQuickest};
  const LocalPlane plane(point->position);
  const std::vector<PlaneStretch>& stretches =
      ReachedStretches(cost, plane, *point, std::max(minutes, 0.0) / 60.0);
  // The first ring becomes the outer outline and every later ring a hole.
  const std::vector<std::vector<PlanePoint>> rings = ZoneRings(stretches, kZoneMarginKm);
  ZoneOutline zone;
  zone.outline = PositionsOf(plane, rings.front());
  for (size_t i = 1; i < rings.size(); ++i)
    zone.holes.push_back(PositionsOf(plane, rings[i]));
  return zone;
}

}  // namespace engine
