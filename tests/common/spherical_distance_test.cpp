/*
 * Checks SphericalDistance, which takes lat1, lat2, lon1, lon2 in degrees and a degree factor and
 * gives metres. It is checked against known distances and exact bits, at the coordinate bounds,
 * and for equal and antipodal points.
 */
#include "common/spherical_distance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using common::kRoutewellDegreeFactor;
using common::kSkyplateDegreeFactor;
using common::SphericalDistance;

TEST(SphericalDistanceTest, EachLibraryKeepsItsOwnDegreeFactor) {
  // The factors differ from the fifth significant digit on, and the distances below keep their
  // ratio of about 1.0005: 111319.6 / 111263.3 for one degree of latitude.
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

// The Linux build's results to the last bit; the Windows DLLs must give the very same doubles.
TEST(SphericalDistanceTest, GivesTheSameBitsOnEveryTarget) {
  // Hexadecimal literals write each expected double exactly, so EXPECT_EQ compares bit for bit
  // instead of within EXPECT_DOUBLE_EQ's few units in the last place.
  const struct {
    double lat1, lat2, lon1, lon2, skyplate, routewell;
  } cases[] = {
      {40, 41, -75, -75, 0x1.b29f488888a98p+16, 0x1.b2d79fa812285p+16},
      {0, 0, 0, 90, 0x1.3197ff0000001p+23, 0x1.31bf9c422d0e5p+23},
      {39.9612, 45.5152, -82.9988, -122.6784, 0x1.8ee0e6a3157fep+21, 0x1.8ef040d6af31fp+21},
      {-33.8688, 51.5072, 151.2093, -0.1276, 0x1.0386d146300cfp+24, 0x1.0399045409ea1p+24},
      {42.5063, 42.5078, 1.5218, 1.5301, 0x1.5e9656a60579ap+9, 0x1.5ea6a6789a16ep+9},
      {10, -10, 20, -160, 0x1.3198992b6cb9bp+24, 0x1.31bf9c8400c3dp+24},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SphericalDistance(c.lat1, c.lat2, c.lon1, c.lon2, kSkyplateDegreeFactor), c.skyplate);
    EXPECT_EQ(SphericalDistance(c.lat1, c.lat2, c.lon1, c.lon2, kRoutewellDegreeFactor),
              c.routewell);
  }
}

TEST(SphericalDistanceTest, BoundsAreInclusiveAndAnythingBeyondGivesZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // A coordinate exactly on its bound is accepted: a pole and the antimeridian still give a
  // positive distance.
  EXPECT_GT(SphericalDistance(90.0, 0, -180.0, 0, kSkyplateDegreeFactor), 0.0);
  EXPECT_GT(SphericalDistance(-90.0, 0, 180.0, 0, kSkyplateDegreeFactor), 0.0);
  // Each row puts one coordinate just past its bound, or makes it NaN or an infinity, in the
  // argument order lat1, lat2, lon1, lon2.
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
  // The steps start on -90 and -180 but stop short of 90 and 180. The antipode negates the
  // latitude and moves the longitude by 180 back into range: 170.4 becomes -9.6, and -180 becomes
  // 0.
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
