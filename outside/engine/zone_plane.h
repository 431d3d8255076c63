// The plane a zone is drawn on: kilometres east and north of the zone's start, where the margin
// round a road is a plain distance.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "outside/engine/world.h"

namespace engine {

struct PlanePoint {
  double x = 0;
  double y = 0;
};

// A reached stretch of road, from one end to the other (the same point for a stretch of no
// length).
using PlaneStretch = std::pair<PlanePoint, PlanePoint>;

class LocalPlane {
 public:
  explicit LocalPlane(const LatLon& origin)
      : origin_(origin),
        east_km_(kKmPerDegree *
                 std::max(std::cos(origin.latitude * std::numbers::pi / 180), 0.01)) {}
  PlanePoint To(const LatLon& p) const {
    return {(p.longitude - origin_.longitude) * east_km_,
            (p.latitude - origin_.latitude) * kKmPerDegree};
  }
  LatLon From(const PlanePoint& p) const {
    return {origin_.latitude + p.y / kKmPerDegree, origin_.longitude + p.x / east_km_};
  }

 private:
  static constexpr double kKmPerDegree = 6378.15 * std::numbers::pi / 180;

  LatLon origin_;
  double east_km_;
};

}  // namespace engine
