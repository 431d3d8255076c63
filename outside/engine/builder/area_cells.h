// Shapes that the world builder makes areas from: rectangles, circles, the Voronoi cell of a seat
// among its neighbours, and the parts of a shape inside an area's rings. Coordinates are worked
// in a local plane (longitudes scaled by the cosine of a reference latitude), so cells and circles
// keep their shape on the ground.
#pragma once

#include <vector>

#include "outside/engine/world.h"

namespace world_builder {

using Ring = std::vector<engine::LatLon>;

struct Extent {
  double south = 0, west = 0, north = 0, east = 0;
  bool Holds(const engine::LatLon& point) const {
    return point.latitude >= south && point.latitude <= north && point.longitude >= west &&
           point.longitude <= east;
  }
  Extent Widened(double degrees) const {
    return {south - degrees, west - degrees, north + degrees, east + degrees};
  }
};

Extent ExtentOf(const std::vector<Ring>& rings);
Ring RectangleOf(const Extent& extent);

// A polygon of 'sides' corners around 'centre', 'radius_km' from it.
Ring Circle(const engine::LatLon& centre, double radius_km, int sides = 32);

// The part of the convex ring 'shape' nearer to seats[index] than to any other seat. With
// 'weights' (square kilometres, one a seat), nearness is the power distance: the square of the
// distance less the seat's weight, so that a heavier seat's part reaches further (its borders
// stay straight and its part convex).
Ring NearestPart(const Ring& shape, const std::vector<engine::LatLon>& seats, size_t index,
                 const std::vector<double>& weights = {});

// The outer rings of the parts of 'shape' inside any of 'rings' (holes are not kept); a part too
// small to matter is left out, and so is a ring the geometry library cannot cut.
std::vector<Ring> PartsInside(const Ring& shape, const std::vector<Ring>& rings);

}  // namespace world_builder
