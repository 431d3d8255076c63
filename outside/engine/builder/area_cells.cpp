/*
 * Every shape is worked in a flat local plane: a reference latitude is picked (the seat's for a
 * cell, the mean of the shape's points for cutting), points map to x = longitude times the cosine
 * of that latitude and y = latitude, and results map back. NearestPart cuts the shape by one
 * half-plane per other seat with its own clipper; a convex shape stays convex under each cut.
 * PartsInside hands the cutting to Boost.Geometry, one ring at a time, and keeps only the outer
 * boundary of each piece big enough to matter.
 */
#include "outside/engine/builder/area_cells.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <limits>
#include <numbers>

namespace world_builder {

namespace {

namespace bg = boost::geometry;
using Point = bg::model::d2::point_xy<double>;
using Polygon = bg::model::polygon<Point>;
using MultiPolygon = bg::model::multi_polygon<Polygon>;

// Kilometres along one degree of latitude (or of longitude at the equator): about 111.32 km for
// this radius.
constexpr double kEarthRadiusKm = 6378.15;
constexpr double kKmPerDegree = kEarthRadiusKm * std::numbers::pi / 180;
constexpr double kSmallestPart = 1e-7;  // square degrees: about a hundred metres square

// The local plane: x east, y north, in degrees of latitude.
struct Plane {
  double scale;  // cosine of the reference latitude
  // Degrees become radians before the cosine; at latitude 60 the scale is 0.5, so a degree of
  // longitude there counts as half a degree of latitude.
  explicit Plane(double latitude) : scale(std::cos(latitude * std::numbers::pi / 180)) {}
  Point ToPoint(const engine::LatLon& position) const {
    return {position.longitude * scale, position.latitude};
  }
  // Undoes ToPoint; LatLon is built latitude first, as RectangleOf's corners are.
  engine::LatLon ToLatLon(const Point& point) const { return {point.y(), point.x() / scale}; }
};

// An empty ring gives 0; PartsInside never passes one, having first checked for three points.
double MeanLatitude(const Ring& ring) {
  double sum = 0;
  for (const engine::LatLon& point : ring)
    sum += point.latitude;
  return ring.empty() ? 0 : sum / static_cast<double>(ring.size());
}

Polygon ToPolygon(const Plane& plane, const Ring& ring) {
  Polygon polygon;
  for (const engine::LatLon& position : ring)
    bg::append(polygon.outer(), plane.ToPoint(position));
  // correct() closes the outer ring and turns it to the winding the polygon type expects, which
  // intersection and area rely on.
  bg::correct(polygon);
  return polygon;
}

// Keeps the part of the polygon on the side of the line through 'middle' that 'normal' points
// away from (Sutherland-Hodgman).
std::vector<Point> ClipByHalfPlane(const std::vector<Point>& polygon, const Point& middle,
                                   const Point& normal) {
  // The signed offset of a point along 'normal' from 'middle': zero or below is kept, above is cut
  // away.
  const auto side = [&](const Point& p) {
    return (p.x() - middle.x()) * normal.x() + (p.y() - middle.y()) * normal.y();
  };
  std::vector<Point> clipped;
  for (size_t index = 0; index < polygon.size(); ++index) {
    const Point& current = polygon[index];
    const Point& next = polygon[(index + 1) % polygon.size()];
    const double current_side = side(current);
    const double next_side = side(next);
    // A point exactly on the border is kept here, so the crossing test below adds nothing for it.
    if (current_side <= 0)
      clipped.push_back(current);
    // Only an edge that strictly crosses the border adds a point; an edge with one end on it adds
    // none, since that end is kept in its own turn.
    if ((current_side < 0 && next_side > 0) || (current_side > 0 && next_side < 0)) {
      // The fraction along the edge where the offset is zero: with offsets -2 and 6, t = -2 / -8 =
      // 0.25.
      const double t = current_side / (current_side - next_side);
      clipped.push_back(
          {current.x() + t * (next.x() - current.x()), current.y() + t * (next.y() - current.y())});
    }
  }
  return clipped;
}

}  // namespace

Extent ExtentOf(const std::vector<Ring>& rings) {
  // The extent starts inverted so the first point sets every bound; with no points it stays
  // inverted and Holds is false for every point.
  Extent extent{90, 180, -90, -180};
  for (const Ring& ring : rings) {
    for (const engine::LatLon& point : ring) {
      extent.south = std::min(extent.south, point.latitude);
      extent.north = std::max(extent.north, point.latitude);
      extent.west = std::min(extent.west, point.longitude);
      extent.east = std::max(extent.east, point.longitude);
    }
  }
  return extent;
}

Ring RectangleOf(const Extent& extent) {
  // Corners go anticlockwise from the south-west, unclosed; ToPolygon closes and orients them.
  return {{extent.south, extent.west},
          {extent.south, extent.east},
          {extent.north, extent.east},
          {extent.north, extent.west}};
}

Ring Circle(const engine::LatLon& centre, double radius_km, int sides) {
  // Longitude offsets are divided by the cosine so the circle is round on the ground: 5 km at
  // latitude 60 is 0.0449 degrees north-south and 0.0898 degrees east-west. Corner 0 lies due
  // east.
  const double scale = std::cos(centre.latitude * std::numbers::pi / 180);
  const double radius = radius_km / kKmPerDegree;
  Ring ring;
  for (int corner = 0; corner < sides; ++corner) {
    const double angle = 2 * std::numbers::pi * corner / sides;
    ring.push_back({centre.latitude + radius * std::sin(angle),
                    centre.longitude + radius * std::cos(angle) / scale});
  }
  return ring;
}

Ring NearestPart(const Ring& shape, const std::vector<engine::LatLon>& seats, size_t index,
                 const std::vector<double>& weights) {
  // Square kilometres become square degrees of the plane so they compare with squared plane
  // distances; with no weights every seat weighs 0 and the cell is a plain Voronoi cell.
  const auto weight = [&weights](size_t seat) {
    return weights.empty() ? 0.0 : weights[seat] / (kKmPerDegree * kKmPerDegree);
  };
  const Plane plane(seats[index].latitude);
  std::vector<Point> polygon;
  for (const engine::LatLon& position : shape)
    polygon.push_back(plane.ToPoint(position));
  const Point seat = plane.ToPoint(seats[index]);
  // The loop stops once fewer than three points remain, and the cell comes back empty. A seat at
  // the same plane point as this one is skipped, so both keep overlapping cells.
  for (size_t other = 0; other < seats.size() && polygon.size() >= 3; ++other) {
    const Point neighbour = plane.ToPoint(seats[other]);
    if (other == index || bg::equals(neighbour, seat))
      continue;
    // Keep what is nearer the seat: the side of the border away from the neighbour. The border
    // is the bisector moved towards the lighter seat by half the weights' difference.
    const Point normal{neighbour.x() - seat.x(), neighbour.y() - seat.y()};
    // The border lies at 0.5 + shift of the way from this seat to the neighbour. For seats 0.1
    // apart weighing 0.003 and 0: shift = 0.003 / (2 × 0.01) = 0.15, so the border sits at 0.65 of
    // the way and the heavier seat keeps more.
    const double shift =
        (weight(index) - weight(other)) / (2 * (normal.x() * normal.x() + normal.y() * normal.y()));
    const Point middle{(seat.x() + neighbour.x()) / 2 + shift * normal.x(),
                       (seat.y() + neighbour.y()) / 2 + shift * normal.y()};
    // The neighbour lies on the positive side of the normal, so its half is dropped.
    polygon = ClipByHalfPlane(polygon, middle, normal);
  }
  Ring cell;
  if (polygon.size() >= 3) {
    for (const Point& point : polygon)
      cell.push_back(plane.ToLatLon(point));
  }
  return cell;
}

std::vector<Ring> PartsInside(const Ring& shape, const std::vector<Ring>& rings) {
  std::vector<Ring> parts;
  if (shape.size() < 3)
    return parts;
  const Plane plane(MeanLatitude(shape));
  const Polygon clip = ToPolygon(plane, shape);
  for (const Ring& ring : rings) {
    const Polygon area = ToPolygon(plane, ring);
    // A ring whose bounding box misses the shape is skipped before the costlier intersection.
    if (!bg::intersects(bg::return_envelope<bg::model::box<Point>>(area), clip))
      continue;
    MultiPolygon pieces;
    try {
      bg::intersection(area, clip, pieces);
    } catch (const std::exception&) {
      continue;  // an outline the geometry library cannot cut (self-crossing) gives no part
    }
    for (const Polygon& piece : pieces) {
      // Pieces under kSmallestPart square degrees of the plane are dropped as slivers.
      if (bg::area(piece) < kSmallestPart)
        continue;
      Ring part;
      for (const Point& point : piece.outer())
        part.push_back(plane.ToLatLon(point));
      part.pop_back();  // the closing point repeats the first
      parts.push_back(std::move(part));
    }
  }
  return parts;
}

}  // namespace world_builder
