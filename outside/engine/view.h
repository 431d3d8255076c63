// Distances on the sphere in the engine's distance units, and the map view: a centre, an
// altitude and a window size in pixels. A pixel covers a thousandth of the altitude, so the
// visible width follows the altitude in proportion and scaling the altitude reaches a wanted
// width in one step.
#pragma once

#include <cstdint>

#include "outside/engine/world.h"

namespace engine {

// Distance units of the engine: 0 miles, 1 kilometres.
inline constexpr int32_t kUnitMiles = 0;
inline constexpr int32_t kUnitKilometres = 1;
inline constexpr double kKilometresPerMile = 1.609344;
inline constexpr double kPixelsPerAltitude = 1000.0;
// Altitudes are held within these bounds (kilometres).
inline constexpr double kMinAltitudeKm = 0.001;
inline constexpr double kMaxAltitudeKm = 200000.0;

// Kilometres in a unit, and back; an unknown unit counts as kilometres.
double ToKilometres(double value, int32_t unit);
double FromKilometres(double kilometres, int32_t unit);

// Great-circle distance in kilometres.
double DistanceKm(const LatLon& a, const LatLon& b);

// The point a share 't' of the way from a to b, in degrees (the way a road's segment runs).
inline LatLon Between(const LatLon& a, const LatLon& b, double t) {
  return {a.latitude + t * (b.latitude - a.latitude),
          a.longitude + t * (b.longitude - a.longitude)};
}

struct View {
  LatLon centre{40.0, -100.0};
  double altitude_km = 100.0 * kKilometresPerMile;
  int width = 100;  // pixels
  int height = 100;

  double PixelKm() const { return altitude_km / kPixelsPerAltitude; }
  // The position of a point of the window in pixels (pixel x covers [x, x + 1)).
  LatLon AtPoint(double x, double y) const;
  // Where a position lies in the window, in continuous pixel coordinates.
  void ToPoint(const LatLon& position, double* x, double* y) const;
  // The pixel that holds a position (may lie outside the window).
  void ToPixel(const LatLon& position, int32_t* x, int32_t* y) const;
  // The position at the centre of a pixel.
  LatLon AtPixel(int32_t x, int32_t y) const { return AtPoint(x + 0.5, y + 0.5); }
};

// The altitude (km) at which a window of that size shows every position, with a small margin.
double CoveringAltitudeKm(const LatLon& centre, const LatLon* positions, size_t count, int width,
                          int height);

}  // namespace engine
