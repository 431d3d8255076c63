/*
 * Maps positions to window pixels and back with a flat projection about the view's centre. A
 * degree of latitude is a fixed number of kilometres, a degree of longitude is that number scaled
 * by the cosine of the centre's latitude, and a pixel is PixelKm kilometres. ToPixel floors what
 * ToPoint gives, and CoveringAltitudeKm runs the same scale backwards to fit a set of positions.
 */
#include "outside/engine/view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/spherical_distance.h"

namespace engine {

namespace {

// Kilometres along one degree of a great circle: the sphere's radius in kilometres times pi / 180.
constexpr double kKmPerDegree = common::kSphereRadiusMetres / 1000.0 * std::numbers::pi / 180.0;

// Brings a longitude, or a difference of longitudes, into [-180, 180], so that a position just
// across the antimeridian is measured the short way: 170 - (-170) = 340 becomes -20.
double WrapLongitude(double longitude) {
  while (longitude > 180.0)
    longitude -= 360.0;
  while (longitude < -180.0)
    longitude += 360.0;
  return longitude;
}

// East-west kilometres per degree of longitude at the view's centre, kept off zero at the poles.
double KmPerLongitudeDegree(double latitude) {
  return kKmPerDegree * std::max(std::cos(latitude * std::numbers::pi / 180.0), 0.01);
}

}  // namespace

double ToKilometres(double value, int32_t unit) {
  return unit == kUnitMiles ? value * kKilometresPerMile : value;
}

double FromKilometres(double kilometres, int32_t unit) {
  return unit == kUnitMiles ? kilometres / kKilometresPerMile : kilometres;
}

double DistanceKm(const LatLon& a, const LatLon& b) {
  return common::SphericalDistance(a.latitude, b.latitude, a.longitude, b.longitude,
                                   std::numbers::pi / 180.0) /
         1000.0;
}

LatLon View::AtPoint(double x, double y) const {
  const double pixel = PixelKm();
  const double latitude =
      std::clamp(centre.latitude - (y - height / 2.0) * pixel / kKmPerDegree, -90.0, 90.0);
  const double longitude = WrapLongitude(
      centre.longitude + (x - width / 2.0) * pixel / KmPerLongitudeDegree(centre.latitude));
  return {latitude, longitude};
}

void View::ToPoint(const LatLon& position, double* x, double* y) const {
  const double pixel = PixelKm();
  *x = width / 2.0 + WrapLongitude(position.longitude - centre.longitude) *
                         KmPerLongitudeDegree(centre.latitude) / pixel;
  *y = height / 2.0 + (centre.latitude - position.latitude) * kKmPerDegree / pixel;
}

void View::ToPixel(const LatLon& position, int32_t* x, int32_t* y) const {
  double fx = 0, fy = 0;
  ToPoint(position, &fx, &fy);
  // Clamping before the conversion keeps positions far outside the window within int32_t range.
  constexpr double kLimit = 1e9;
  *x = static_cast<int32_t>(std::floor(std::clamp(fx, -kLimit, kLimit)));
  *y = static_cast<int32_t>(std::floor(std::clamp(fy, -kLimit, kLimit)));
}

double CoveringAltitudeKm(const LatLon& centre, const LatLon* positions, size_t count, int width,
                          int height) {
  double east_west = 0, north_south = 0;
  for (size_t i = 0; i < count; ++i) {
    east_west =
        std::max(east_west, std::fabs(WrapLongitude(positions[i].longitude - centre.longitude)) *
                                KmPerLongitudeDegree(centre.latitude));
    north_south =
        std::max(north_south, std::fabs(positions[i].latitude - centre.latitude) * kKmPerDegree);
  }
  // Half the window must hold the farthest position, with a tenth to spare.
  const double pixel =
      std::max(east_west / std::max(width / 2.0, 1.0), north_south / std::max(height / 2.0, 1.0)) *
      1.1;
  // Example: one position 50 km east of the centre in a 100-pixel-wide window needs 50 / 50 = 1 km
  // per pixel, or 1.1 with the margin, which gives an altitude of 1100 km. With no positions the
  // pixel size is 0, so the lowest altitude is returned.
  return std::clamp(pixel * kPixelsPerAltitude, kMinAltitudeKm, kMaxAltitudeKm);
}

}  // namespace engine
