// The roads as a graph for routes and zones, built once per world: a node at every road point
// (points that coincide to about a metre are one junction), a directed edge for each way a road
// segment may be driven, and the turn restrictions at the junctions they name. Its arrays are
// sections of the binary world, read in place.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "outside/engine/world.h"
#include "outside/engine/world_image.h"

namespace engine {

inline constexpr uint32_t kNoEdge = UINT32_MAX;

// Default speeds of road classes 1 to 9, in km/h (interstate, limited access, other highway,
// arterial, street, ramp, ferry, trail, other).
inline constexpr double kDefaultSpeedsKmh[9] = {105, 90, 75, 55, 40, 50, 20, 10, 25};

struct GraphEdge {
  uint32_t from = 0;
  uint32_t to = 0;
  uint32_t road = 0;
  float km = 0;
};

class RoadGraph {
 public:
  // Builds the graph of a world and keeps it.
  explicit RoadGraph(const World& world);
  // Reads the graph's sections in place, for the roads whose points start at 'first_points' (one
  // past the last at the end, checked) among 'points'; the image and the points must outlive the
  // graph. Throws ImageError.
  RoadGraph(const ImageReader& image, std::span<const uint32_t> first_points,
            std::span<const LatLon> points);
  // Adds the graph's sections to an image, all but where each road's points start, which is the
  // world's to write.
  void Write(ImageWriter& image) const;

  size_t NodeCount() const { return node_points_.size(); }
  size_t EdgeCount() const { return edges_.size(); }
  // Where a node lies: the first road point met of those it joins.
  const LatLon& Node(uint32_t node) const { return points_[node_points_[node]]; }
  const GraphEdge& Edge(uint32_t edge) const { return edges_[edge]; }
  // The edges leaving a node are the ids [FirstEdge(node), FirstEdge(node + 1)).
  uint32_t FirstEdge(uint32_t node) const { return first_edge_[node]; }

  // The directed edges of a road's segment (from point 'segment' to the next): driven along the
  // road's points and against them; kNoEdge for a way the road may not be driven or a segment of
  // no length.
  uint32_t Along(size_t road, size_t segment) const { return along_[SegmentId(road, segment)]; }
  uint32_t Against(size_t road, size_t segment) const { return against_[SegmentId(road, segment)]; }
  // Segments of all roads are numbered in road order; the road and segment of such a number.
  size_t SegmentId(size_t road, size_t segment) const {
    return size_t{point_base_[road]} - road + segment;
  }
  std::pair<size_t, size_t> RoadSegment(size_t segment_id) const;
  size_t SegmentCount() const { return along_.size(); }

  int32_t RoadClass(uint32_t road) const { return road_class_[road]; }
  // The turn restrictions placed at a junction.
  size_t RestrictionCount() const { return restrictions_.size(); }

  // Whether a turn from the road of one edge onto the road of the next, at the node between them,
  // is allowed by the world's turn restrictions.
  bool TurnAllowed(uint32_t from_edge, uint32_t to_edge) const;

  // The speed a road record is driven at, from the speeds of the classes (km/h), and the highest
  // such speed of any road, for estimates that must never exceed the real cost.
  double SpeedKmh(uint32_t road, const double class_speeds_kmh[9]) const;
  double FastestKmh(const double class_speeds_kmh[9]) const;

 private:
  struct Restriction {
    uint32_t from_road;
    uint32_t node;
    uint32_t to_road;
    uint32_t only;
  };

  static void Build(const World& world, ImageWriter& image);
  void Read(const ImageReader& image, std::span<const uint32_t> point_base,
            std::span<const LatLon> points);

  std::shared_ptr<const ImageBytes> built_;  // the image of a graph built here, if so
  std::span<const LatLon> points_;           // every road's points, road after road
  std::span<const uint32_t> node_points_;    // per node, the point it lies at
  std::span<const uint32_t> first_edge_;     // per node, and one past the last
  std::span<const GraphEdge> edges_;         // ordered by the node they leave
  std::span<const uint32_t> point_base_;     // per road, its first point among all roads' points
  std::span<const uint32_t> along_;          // per segment
  std::span<const uint32_t> against_;
  std::span<const uint8_t> road_class_;        // per road, 1 to 9
  std::span<const uint16_t> road_speed_kmh_;   // per road, its own speed or 0
  std::span<const double> own_speed_ratio_;    // per class, the highest own / default speed
  std::span<const Restriction> restrictions_;  // ordered by road and node
  std::vector<bool> restricted_road_;
};

}  // namespace engine
