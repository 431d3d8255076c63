#include "common/spherical_distance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using common::kRoutewellDegreeFactor;
using common::kSkyplateDegreeFactor;
using common::SphericalDistance;

TEST(SphericalDistanceTest, EachLibraryKeepsItsOwnDegreeFactor) {
  EXPECT_DOUBLE_EQ(kSkyplateDegreeFactor, 0.017444444444444446);
  EXPECT_DOUBLE_EQ(kRoutewellDegreeFactor, 0.017453277777777776);
  const struct {
    double lat1, lat2, lon1, lon2, skyplate, routewell;
  } cases[] = {
      {40, 41, -75, -75, 111263.3, 111319.6},  // one degree of latitude
      {0, 0, 0, 90, 10013695.5, 10018766.1},   // a quarter of the equator
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(SphericalDistance(c.lat1, c.lat2, c.lon1, c.lon2, kSkyplateDegreeFactor),
                c.skyplate, 0.05);
    EXPECT_NEAR(SphericalDistance(c.lat1, c.lat2, c.lon1, c.lon2, kRoutewellDegreeFactor),
                c.routewell, 0.05);
    // Swapping the points changes nothing.
    EXPECT_NEAR(SphericalDistance(c.lat1, c.lat2, c.lon1, c.lon2, kSkyplateDegreeFactor),
                SphericalDistance(c.lat2, c.lat1, c.lon2, c.lon1, kSkyplateDegreeFactor), 1e-6);
  }
}

TEST(SphericalDistanceTest, BoundsAreInclusiveAndAnythingBeyondGivesZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_GT(SphericalDistance(90.0, 0, -180.0, 0, kSkyplateDegreeFactor), 0.0);
  EXPECT_GT(SphericalDistance(-90.0, 0, 180.0, 0, kSkyplateDegreeFactor), 0.0);
  const double out_of_bounds[][4] = {
      {90.000001, 0, 0, 0}, {0, -90.000001, 0, 0}, {0, 0, 180.000001, 0}, {0, 0, 0, -180.5},
      {nan, 0, 0, 0},       {0, 0, 0, inf},        {0, -inf, 0, 0},
  };
  for (const auto& a : out_of_bounds) {
    EXPECT_EQ(SphericalDistance(a[0], a[1], a[2], a[3], kRoutewellDegreeFactor), 0.0)
        << a[0] << " " << a[1] << " " << a[2] << " " << a[3];
  }
}

TEST(SphericalDistanceTest, IdenticalAndAntipodalPointsNeverGiveNotANumber) {
  for (double lat = -90; lat <= 90; lat += 0.37) {
    for (double lon = -180; lon <= 180; lon += 7.3) {
      for (const double factor : {kSkyplateDegreeFactor, kRoutewellDegreeFactor}) {
        // Rounding leaves at most a few centimetres; it never lifts the cosine past 1 into NaN.
        EXPECT_NEAR(SphericalDistance(lat, lat, lon, lon, factor), 0.0, 0.2) << lat << " " << lon;
        EXPECT_FALSE(
            std::isnan(SphericalDistance(lat, -lat, lon, lon + (lon > 0 ? -180 : 180), factor)));
      }
    }
  }
}

}  // namespace
