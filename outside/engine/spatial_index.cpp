/*
 * Builds three packed R-trees into a world image and queries them once they are read back in
 * place: road segments on a plane whose longitudes are scaled by the cosine of the roads' middle
 * latitude, and area ring bounds and place positions in plain degrees. Segment items are indices
 * into the run of all roads' points, so they only mean something against the same roads the image
 * was written from. The constructor checks the stored scale and that no segment item starts at a
 * road's end. The queries narrow the trees' coarse boxes with exact geometry, then sort or drop
 * repeats.
 */
#include "outside/engine/spatial_index.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "outside/engine/area_geometry.h"

namespace engine {

namespace {

constexpr uint32_t kPlaneTag = SectionTag("SPLN");
constexpr uint32_t kSegmentLeavesTag = SectionTag("SSLB");
constexpr uint32_t kSegmentBoxesTag = SectionTag("SSBX");
constexpr uint32_t kSegmentItemsTag = SectionTag("SSIT");
constexpr uint32_t kAreaLeavesTag = SectionTag("SALB");
constexpr uint32_t kAreaBoxesTag = SectionTag("SABX");
constexpr uint32_t kAreaItemsTag = SectionTag("SAIT");
constexpr uint32_t kPlaceLeavesTag = SectionTag("SPLB");
constexpr uint32_t kPlaceBoxesTag = SectionTag("SPBX");
constexpr uint32_t kPlaceItemsTag = SectionTag("SPIT");

// Segments lie on a plane of degrees with longitudes shrunk by the cosine of the world's middle
// latitude, so that nearness on the plane is nearly nearness on the ground.
double EastScale(const World& world) {
  double south = 90, north = -90;
  for (const Road& road : world.roads) {
    for (const LatLon& point : road.points) {
      south = std::min(south, point.latitude);
      north = std::max(north, point.latitude);
    }
  }
  // With no road points, south stays above north and the middle falls back to 0, giving a scale of
  // 1; roads spanning 30 to 50 degrees give cos 40°, about 0.766.
  return std::cos((south <= north ? (south + north) / 2 : 0) * std::numbers::pi / 180);
}

double SquaredDistanceToSegment(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double length = dx * dx + dy * dy;
  // The point's projection onto the line, as a share of the segment clamped to its ends; a segment
  // of no length measures to its start. Point (1,1) against (0,0)-(2,0) gives along 0.5, nearest
  // (1,0), squared distance 1.
  const double along =
      length > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length, 0.0, 1.0) : 0.0;
  const double px = ax + along * dx - x, py = ay + along * dy - y;
  return px * px + py * py;
}

// A segment's bounds on the plane, as its tree holds them before they are quantized.
PackedBox SegmentBox(const LatLon& a, const LatLon& b, double east_scale) {
  const double ax = a.longitude * east_scale, ay = a.latitude;
  const double bx = b.longitude * east_scale, by = b.latitude;
  return BoxAround(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by));
}

template <typename Leaf>
void WriteTree(const std::vector<PackedBox>& boxes, const std::vector<uint32_t>& items,
               uint32_t leaves_tag, uint32_t nodes_tag, uint32_t items_tag, ImageWriter& image) {
  // The leaf type decides how boxes are stored: QuantizedBox for segments, PackedBox for areas and
  // places.
  const auto built = PackedRTree<Leaf>::Build(boxes, items);
  image.Add(leaves_tag, built.leaves);
  image.Add(nodes_tag, built.nodes);
  image.Add(items_tag, built.items);
}

}  // namespace

void SpatialIndex::Write(const World& world, const RoadGraph& graph, ImageWriter& image) {
  const double east_scale = EastScale(world);
  std::vector<PackedBox> boxes;
  std::vector<uint32_t> items;
  boxes.reserve(graph.SegmentCount());
  items.reserve(graph.SegmentCount());
  uint32_t first_point = 0;
  for (size_t road = 0; road < world.roads.size(); ++road) {
    const std::vector<LatLon>& points = world.roads[road].points;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      // A segment with no graph edge in either direction is not indexed; its points are still
      // counted below, so later items keep their numbering among all points.
      if (graph.Along(road, i) == kNoEdge && graph.Against(road, i) == kNoEdge)
        continue;
      boxes.push_back(SegmentBox(points[i], points[i + 1], east_scale));
      // The item is the segment's first point among all roads' points, which NearestSegments and
      // SegmentsIn read back.
      items.push_back(first_point + static_cast<uint32_t>(i));
    }
    first_point += static_cast<uint32_t>(points.size());
  }
  // The scale is stored so that the reader projects queries onto the same plane.
  image.Add(kPlaneTag, std::vector<double>{east_scale});
  WriteTree<QuantizedBox>(boxes, items, kSegmentLeavesTag, kSegmentBoxesTag, kSegmentItemsTag,
                          image);

  boxes.clear();
  items.clear();
  for (size_t index = 0; index < world.areas.size(); ++index) {
    for (const auto& ring : world.areas[index].rings) {
      if (ring.empty())
        continue;
      // One box per non-empty ring, in unscaled degrees, so an area with several rings can be
      // found more than once.
      double south = 90, west = 180, north = -90, east = -180;
      for (const LatLon& point : ring) {
        south = std::min(south, point.latitude);
        north = std::max(north, point.latitude);
        west = std::min(west, point.longitude);
        east = std::max(east, point.longitude);
      }
      boxes.push_back(BoxAround(west, south, east, north));
      items.push_back(static_cast<uint32_t>(index));
    }
  }
  WriteTree<PackedBox>(boxes, items, kAreaLeavesTag, kAreaBoxesTag, kAreaItemsTag, image);

  boxes.clear();
  items.clear();
  for (size_t index = 0; index < world.places.size(); ++index) {
    const LatLon& position = world.places[index].position;
    // A place is a box of no size at its position.
    boxes.push_back(
        BoxAround(position.longitude, position.latitude, position.longitude, position.latitude));
    items.push_back(static_cast<uint32_t>(index));
  }
  WriteTree<PackedBox>(boxes, items, kPlaceLeavesTag, kPlaceBoxesTag, kPlaceItemsTag, image);
}

// The max with 1 keeps the count from wrapping below zero when the world has no points.
SpatialIndex::SpatialIndex(const ImageReader& image, const CompactWorld& world)
    : east_scale_(image.Section<double>(kPlaneTag, 1)[0]),
      roads_(world.roads),
      points_(world.roads.AllPoints()),
      segments_(image, kSegmentLeavesTag, kSegmentBoxesTag, kSegmentItemsTag,
                static_cast<uint32_t>(std::max<size_t>(points_.size(), 1) - 1)),
      areas_(image, kAreaLeavesTag, kAreaBoxesTag, kAreaItemsTag,
             static_cast<uint32_t>(world.areas.size())),
      places_(image, kPlaceLeavesTag, kPlaceBoxesTag, kPlaceItemsTag,
              static_cast<uint32_t>(world.places.size())) {
  // The negated test also refuses NaN.
  if (!(east_scale_ > 0 && east_scale_ <= 1))
    image.Fail(kPlaneTag, "the plane's scale is not a cosine of a latitude");
  // A segment starts at any point but a road's last.
  std::vector<bool> last_point(points_.size(), false);
  const std::span<const uint32_t> first_points = roads_.FirstPoints();
  // Road r's first point minus one is the last point of road r-1, so starting from road 1 marks
  // the end of each road before the last.
  for (size_t road = 1; road < first_points.size(); ++road)
    last_point[first_points[road] - 1] = true;
  const auto items = image.Section<uint32_t>(kSegmentItemsTag);
  for (size_t index = 0; index < items.size(); ++index) {
    if (last_point[items[index]])
      image.Fail(kSegmentItemsTag, index, "a segment starts at the last point of a road");
  }
}

std::span<const SpatialIndex::NearSegment> SpatialIndex::NearestSegments(
    const LatLon& location, std::span<NearSegment> found) const {
  const double x = location.longitude * east_scale_, y = location.latitude;
  return segments_.Nearest(
      x, y,
      [&](uint32_t point) {
        // Both ends of the segment are prefetched before the measure below reads them.
        __builtin_prefetch(&points_[point]);
        __builtin_prefetch(&points_[point + 1].longitude);
      },
      [&](uint32_t point) {
        const LatLon& a = points_[point];
        const LatLon& b = points_[point + 1];
        // Exact distance on the plane the tree was built on, since the stored boxes are quantized
        // and only bound the segment.
        return SquaredDistanceToSegment(x, y, a.longitude * east_scale_, a.latitude,
                                        b.longitude * east_scale_, b.latitude);
      },
      found);
}

std::vector<size_t> SpatialIndex::SegmentsIn(const GeoBox& box) const {
  std::vector<size_t> found;
  const PackedBox wanted =
      BoxAround(box.west * east_scale_, box.south, box.east * east_scale_, box.north);
  segments_.Search(wanted, [&](uint32_t point) {
    // The tree holds a segment's bounds loosely; its own decide.
    if (Meet(Widened(SegmentBox(points_[point], points_[point + 1], east_scale_)),
             Widened(wanted))) {
      // A point index becomes a segment index by subtracting the road's number, as each road has
      // one segment fewer than points: with roads of 3 and 4 points, point 3 (road 1's first) is
      // segment 2.
      found.push_back(point - roads_.RoadOfPoint(point));
    }
  });
  return found;
}

std::vector<size_t> SpatialIndex::AreasIn(const GeoBox& box) const {
  std::vector<size_t> found;
  areas_.Search(BoxAround(box.west, box.south, box.east, box.north),
                [&](uint32_t area) { found.push_back(area); });
  // Areas have one item per ring, so sorting and removing repeats gives each area once, in world
  // order.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

std::vector<size_t> SpatialIndex::PlacesIn(const GeoBox& box) const {
  std::vector<size_t> found;
  places_.Search(BoxAround(box.west, box.south, box.east, box.north),
                 [&](uint32_t place) { found.push_back(place); });
  // Each place has a single item, so sorting alone gives world order.
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<size_t> SpatialIndex::AreasAt(const CompactWorld& world, const LatLon& point) const {
  // A box of no size at the point finds the areas whose ring bounds hold it; the exact outline
  // test then drops those held only by their bounds.
  std::vector<size_t> found =
      AreasIn({point.latitude, point.longitude, point.latitude, point.longitude});
  std::erase_if(found, [&](size_t index) { return !Inside(world.areas[index], point); });
  return found;
}

}  // namespace engine
