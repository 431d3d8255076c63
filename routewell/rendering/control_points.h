// The seven pixels of a map image whose longitude and latitude place the image in the GIS: the
// four corners, the middles of the left and right edges and the centre.
#pragma once

#include <array>
#include <cstdint>

#include "routewell/engine/location_conversion.h"

namespace routewell {

struct Pixel {
  int32_t x;
  int32_t y;
};

inline constexpr int kControlPointCount = 7;
// The last control point, the centre; it also carries the centre of a request.
inline constexpr int kCentrePoint = 6;

// In this order: top left, top right, bottom right, bottom left, middle of the left edge, middle
// of the right edge, centre. Halves truncate: for a width of 100 the middle column is 49.
std::array<Pixel, kControlPointCount> ControlPointPixels(int32_t width, int32_t height);

// Where a pixel of the active map's view lies. Engine errors throw
// platform::com::DispatchException.
LatLon PixelToLatLon(Pixel pixel);

}  // namespace routewell
