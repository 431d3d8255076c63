// Cutting lines and rings to a rectangle of pixels before they are drawn: outlines of states and
// countries seen from a few metres lie millions of pixels out, beyond what a drawing library's
// fixed-point coordinates hold.
#pragma once

#include <vector>

namespace engine {

// A point of the window in continuous pixel coordinates.
struct PixelPoint {
  double x = 0;
  double y = 0;
};

struct PixelBox {
  double left, top, right, bottom;
};

// The parts of a polyline inside the box, each a polyline of its own.
std::vector<std::vector<PixelPoint>> ClipPolyline(const std::vector<PixelPoint>& points,
                                                  const PixelBox& box);

// A ring cut to the box (its inside within the box is the same; edges may run along the box).
std::vector<PixelPoint> ClipRing(const std::vector<PixelPoint>& ring, const PixelBox& box);

}  // namespace engine
