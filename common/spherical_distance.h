// Great-circle distance on a sphere by the spherical law of cosines. Each library keeps its own
// degree factor, so their results differ by about 0.05 %; callers rely on each library's own.
#pragma once

namespace common {

inline constexpr double kSphereRadiusMetres = 6378150.0;
inline constexpr double kSkyplateDegreeFactor = 3.14 / 180;      // 0.017444444444444446
inline constexpr double kRoutewellDegreeFactor = 3.14159 / 180;  // 0.017453277777777776

// Distance in metres between (latitude1, longitude1) and (latitude2, longitude2), in degrees.
// 0.0 when a latitude is outside [-90, 90] or a longitude outside [-180, 180]. Identical or
// antipodal points, where rounding can push the cosine past 1 or -1, give 0 and half the
// circumference rather than not-a-number.
double SphericalDistance(double latitude1, double latitude2, double longitude1, double longitude2,
                         double degree_factor);

}  // namespace common
