/*
 * Finds what lies under a window pixel. It returns places within five pixels whose category is
 * shown, roads within four pixels with an address carrying an interpolated house number, and the
 * non-water areas that hold the point. A point on water keeps only the roads. The spatial index is
 * searched with boxes a pixel wider than these radii, and each candidate is then tested by its
 * exact pixel distance.
 */
#include <algorithm>
#include <cmath>

#include "outside/engine/area_geometry.h"
#include "outside/engine/map_render.h"

namespace engine {

namespace {

// Roads within this many pixels of a point are under it.
constexpr double kRoadPixels = 4.0;

// The distance starts huge so that the first segment tested always replaces it.
struct Nearest {
  double distance = 1e300;  // pixels
  double along = 0;         // fraction of the road's length from its first point
  double side = 0;          // > 0 left of the road's direction, < 0 right
  double x = 0, y = 0;      // the nearest point, in pixels
};

// A road with fewer than two points tests no segment and keeps the default distance, so the caller
// skips it.
Nearest NearestOnPolyline(const View& view, std::span<const LatLon> points, double px, double py) {
  std::vector<std::pair<double, double>> pixels;
  pixels.reserve(points.size());
  for (const LatLon& point : points) {
    double x = 0, y = 0;
    view.ToPoint(point, &x, &y);
    pixels.emplace_back(x, y);
  }
  double total = 0;
  // The total pixel length is needed first, so that along can be given as a fraction of the whole
  // road.
  for (size_t i = 1; i < pixels.size(); ++i) {
    total +=
        std::hypot(pixels[i].first - pixels[i - 1].first, pixels[i].second - pixels[i - 1].second);
  }
  Nearest best;
  double walked = 0;
  for (size_t i = 1; i < pixels.size(); ++i) {
    const auto [ax, ay] = pixels[i - 1];
    const auto [bx, by] = pixels[i];
    const double dx = bx - ax, dy = by - ay;
    const double length_squared = dx * dx + dy * dy;
    // The click is projected onto the segment and clamped to its ends; a zero-length segment uses
    // its start.
    const double t = length_squared > 0
                         ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length_squared, 0.0, 1.0)
                         : 0.0;
    const double nx = ax + t * dx, ny = ay + t * dy;
    const double distance = std::hypot(px - nx, py - ny);
    const double length = std::sqrt(length_squared);
    // The strict comparison keeps the earlier segment on ties.
    if (distance < best.distance) {
      best.distance = distance;
      // With two 10-pixel segments and the nearest point halfway along the second, along is (10 +
      // 5) / 20 = 0.75.
      best.along = total > 0 ? (walked + t * length) / total : 0;
      // Screen y grows downwards, so the cross product's sign is turned.
      best.side = -(dx * (py - ay) - dy * (px - ax));
      best.x = nx;
      best.y = ny;
    }
    walked += length;
  }
  return best;
}

// The house number at a fraction along a range, with the parity of its first number.
int32_t HouseNumber(const AddressRange& range, double along) {
  // For the range 100 to 198 at 0.5, exact is 149, which is odd against 100 and so moves up to
  // 150. For 199 down to 101 it gives 150, which moves down to 149. The clamp keeps the result
  // inside the range.
  const double exact = range.from + (range.to - range.from) * along;
  int32_t number = static_cast<int32_t>(std::lround(exact));
  if ((number - range.from) % 2 != 0)
    number += range.to >= range.from ? 1 : -1;
  return std::clamp(number, std::min(range.from, range.to), std::max(range.from, range.to));
}

}  // namespace

std::vector<FoundAt> ObjectsAtPixel(const MapState& map, int32_t x, int32_t y) {
  const CompactWorld& world = *map.world;
  const View view = map.CurrentView();
  // Distances are measured from the middle of the pixel.
  const double px = x + 0.5, py = y + 0.5;
  std::vector<FoundAt> found;

  // The places within five pixels, found in their box.
  constexpr double kPlacePixels = 5.0;
  // The search box is built south, west, north, east from the corners, one pixel wider than the
  // radius.
  const LatLon top_left = view.AtPoint(px - kPlacePixels - 1, py - kPlacePixels - 1);
  const LatLon bottom_right = view.AtPoint(px + kPlacePixels + 1, py + kPlacePixels + 1);
  for (const size_t place_index :
       map.index->spatial.PlacesIn({bottom_right.latitude, top_left.longitude, top_left.latitude,
                                    bottom_right.longitude})) {
    const Place& place = world.places[place_index];
    double sx = 0, sy = 0;
    view.ToPoint(place.position, &sx, &sy);
    if (std::hypot(sx - px, sy - py) > kPlacePixels)
      continue;
    const auto category =
        std::find_if(world.categories.begin(), world.categories.end(),
                     [&](const PlaceCategory& c) { return c.name == place.category; });
    // A place whose category is not listed gets an index equal to the list's size, which passes
    // the test below, so it is always kept.
    const size_t index = static_cast<size_t>(category - world.categories.begin());
    if (index < map.category_visible.size() && !map.category_visible[index])
      continue;
    FoundObject object{place.name, kTypeOther, std::nullopt};
    if (!place.address.street.empty())
      object.address = place.address;
    found.push_back({place.position, std::move(object)});
  }

  // The roads with a segment near the pixel, in the order of the data file.
  const LatLon north_west = view.AtPoint(px - kRoadPixels - 1, py - kRoadPixels - 1);
  const LatLon south_east = view.AtPoint(px + kRoadPixels + 1, py + kRoadPixels + 1);
  std::vector<size_t> near_roads;
  for (const size_t segment :
       map.index->spatial.SegmentsIn({south_east.latitude, north_west.longitude,
                                      north_west.latitude, south_east.longitude})) {
    // Segments map to their road. Sorting and removing duplicates test each road once, in index
    // order.
    near_roads.push_back(map.index->graph.RoadSegment(segment).first);
  }
  std::sort(near_roads.begin(), near_roads.end());
  near_roads.erase(std::unique(near_roads.begin(), near_roads.end()), near_roads.end());
  for (const size_t road_index : near_roads) {
    const RoadView road = world.roads[road_index];
    const Nearest nearest = NearestOnPolyline(view, road.points, px, py);
    if (nearest.distance > kRoadPixels)
      continue;
    // Positive side means left of the road's direction. If that side has no address range, the
    // other side's range is used.
    const AddressRange& side = nearest.side >= 0 ? road.left : road.right;
    const AddressRange& range = side.empty() ? (nearest.side >= 0 ? road.right : road.left) : side;
    StreetAddress address{std::string(road.name), std::string(road.city), std::string(road.state),
                          std::string(road.postal_code), world.country};
    if (!range.empty()) {
      address.street = std::to_string(HouseNumber(range, nearest.along)) + " " + address.street;
    }
    // The road is reported at its nearest point to the pixel, converted back to latitude and
    // longitude.
    found.push_back({view.AtPoint(nearest.x, nearest.y),
                     FoundObject{std::string(road.name), kTypeStreet, std::move(address)}});
  }

  const std::vector<size_t> around = map.index->spatial.AreasAt(world, view.AtPoint(px, py));
  for (const size_t index : around) {
    const Area& area = world.areas[index];
    // Water areas are never listed themselves.
    if (area.type != kTypeWater)
      found.push_back({MiddleOf(area), FoundObject{area.name, area.type, std::nullopt}});
  }
  // A point on water is on nothing, whatever area its outline crosses.
  if (std::any_of(around.begin(), around.end(),
                  [&](size_t index) { return world.areas[index].type == kTypeWater; })) {
    // Roads survive, so a bridge over water can still be found.
    std::erase_if(found, [](const FoundAt& f) { return f.object.type != kTypeStreet; });
  }
  return found;
}

}  // namespace engine
