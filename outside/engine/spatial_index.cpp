#include "outside/engine/spatial_index.h"

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>
#include <cmath>
#include <iterator>
#include <numbers>

#include "outside/engine/area_geometry.h"

namespace engine {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

// Segments on a plane of degrees with longitudes shrunk by the cosine of the world's middle
// latitude, so that nearness on the plane is nearly nearness on the ground; floats suffice to
// choose candidates, which are then measured exactly.
using PlanePoint = bg::model::point<float, 2, bg::cs::cartesian>;
using PlaneSegment = bg::model::segment<PlanePoint>;
using SegmentValue = std::pair<PlaneSegment, uint32_t>;
using GeoPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using AreaBox = bg::model::box<GeoPoint>;
using AreaValue = std::pair<AreaBox, uint32_t>;

double MiddleLatitude(const World& world) {
  double south = 90, north = -90;
  for (const Road& road : world.roads) {
    for (const LatLon& point : road.points) {
      south = std::min(south, point.latitude);
      north = std::max(north, point.latitude);
    }
  }
  return south <= north ? (south + north) / 2 : 0;
}

}  // namespace

struct SpatialIndex::Trees {
  double east_scale = 1;
  bgi::rtree<SegmentValue, bgi::rstar<16>> segments;
  bgi::rtree<AreaValue, bgi::rstar<16>> areas;

  PlanePoint OnPlane(const LatLon& point) const {
    return {static_cast<float>(point.longitude * east_scale), static_cast<float>(point.latitude)};
  }
};

SpatialIndex::SpatialIndex(const World& world, const RoadGraph& graph)
    : trees_(std::make_unique<Trees>()) {
  trees_->east_scale = std::cos(MiddleLatitude(world) * std::numbers::pi / 180);
  std::vector<SegmentValue> segments;
  segments.reserve(graph.SegmentCount());
  for (size_t road = 0; road < world.roads.size(); ++road) {
    const std::vector<LatLon>& points = world.roads[road].points;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      if (graph.Along(road, i) == kNoEdge && graph.Against(road, i) == kNoEdge)
        continue;
      segments.emplace_back(
          PlaneSegment(trees_->OnPlane(points[i]), trees_->OnPlane(points[i + 1])),
          static_cast<uint32_t>(graph.SegmentId(road, i)));
    }
  }
  // Built in one go (packed), which is both quicker and gives a better tree than insertion.
  trees_->segments = decltype(trees_->segments)(segments.begin(), segments.end());

  std::vector<AreaValue> areas;
  for (size_t index = 0; index < world.areas.size(); ++index) {
    for (const auto& ring : world.areas[index].rings) {
      AreaBox box(GeoPoint(180, 90), GeoPoint(-180, -90));
      for (const LatLon& point : ring)
        bg::expand(box, GeoPoint(point.longitude, point.latitude));
      if (!ring.empty())
        areas.emplace_back(box, static_cast<uint32_t>(index));
    }
  }
  trees_->areas = decltype(trees_->areas)(areas.begin(), areas.end());
}

SpatialIndex::~SpatialIndex() = default;

std::vector<size_t> SpatialIndex::NearestSegments(const LatLon& location, size_t count) const {
  std::vector<size_t> found;
  for (auto it = trees_->segments.qbegin(
           bgi::nearest(trees_->OnPlane(location), static_cast<unsigned>(count)));
       it != trees_->segments.qend(); ++it) {
    found.push_back(it->second);
  }
  return found;
}

std::vector<size_t> SpatialIndex::SegmentsIn(const GeoBox& box) const {
  const bg::model::box<PlanePoint> plane(trees_->OnPlane({box.south, box.west}),
                                         trees_->OnPlane({box.north, box.east}));
  std::vector<size_t> found;
  trees_->segments.query(bgi::intersects(plane), boost::iterators::make_function_output_iterator(
                                                     [&found](const SegmentValue& value) {
                                                       found.push_back(value.second);
                                                     }));
  return found;
}

std::vector<size_t> SpatialIndex::AreasIn(const GeoBox& box) const {
  std::vector<size_t> found;
  trees_->areas.query(
      bgi::intersects(AreaBox(GeoPoint(box.west, box.south), GeoPoint(box.east, box.north))),
      boost::iterators::make_function_output_iterator(
          [&found](const AreaValue& value) { found.push_back(value.second); }));
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

std::vector<size_t> SpatialIndex::AreasAt(const World& world, const LatLon& point) const {
  std::vector<size_t> found =
      AreasIn({point.latitude, point.longitude, point.latitude, point.longitude});
  std::erase_if(found, [&](size_t index) { return !Inside(world.areas[index], point); });
  return found;
}

}  // namespace engine
