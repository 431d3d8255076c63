/*
 * Rejects out-of-range coordinates, turns degrees into radians with the caller's factor, and
 * scales the arc cosine of the two points' cosine sum by the sphere's radius.
 */
#include "common/spherical_distance.h"

#include <algorithm>
#include <cmath>

namespace common {

double SphericalDistance(double latitude1, double latitude2, double longitude1, double longitude2,
                         double degree_factor) {
  // Written as negated comparisons so that a not-a-number argument is out of bounds too.
  const auto within = [](double value, double bound) { return value >= -bound && value <= bound; };
  if (!within(latitude1, 90.0) || !within(latitude2, 90.0) || !within(longitude1, 180.0) ||
      !within(longitude2, 180.0)) {
    return 0.0;
  }
  const double phi1 = latitude1 * degree_factor;
  const double phi2 = latitude2 * degree_factor;
  const double lambda1 = longitude1 * degree_factor;
  const double lambda2 = longitude2 * degree_factor;
  // This sum equals cos φ1·cos φ2·cos(λ2−λ1) + sin φ1·sin φ2. For example, latitudes 0 and
  // longitudes 0 and 90 with the Skyplate factor give λ2 = 1.57, so s = cos 1.57 and the distance
  // is 6378150 × 1.57 ≈ 10,013,696 m.
  const double s = std::cos(lambda2) * std::cos(lambda1) * std::cos(phi1) * std::cos(phi2) +
                   std::sin(lambda2) * std::sin(lambda1) * std::cos(phi1) * std::cos(phi2) +
                   std::sin(phi2) * std::sin(phi1);
  return kSphereRadiusMetres * std::acos(std::clamp(s, -1.0, 1.0));
}

}  // namespace common
