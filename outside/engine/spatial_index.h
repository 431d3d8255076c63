// R-trees over the world, built once per world: road segments (for snapping a location to the
// nearest road, roads under a pixel and roads in a view) and area outlines (for the areas that
// hold a point).
#pragma once

#include <memory>
#include <vector>

#include "outside/engine/road_graph.h"
#include "outside/engine/world.h"

namespace engine {

// A box of positions in degrees.
struct GeoBox {
  double south = 0;
  double west = 0;
  double north = 0;
  double east = 0;
};

class SpatialIndex {
 public:
  SpatialIndex(const World& world, const RoadGraph& graph);
  ~SpatialIndex();

  // Segment ids (RoadGraph numbering) by their distance from a location on a plane around the
  // world's middle, nearest first, at most 'count' of them. Segments of no length are left out.
  std::vector<size_t> NearestSegments(const LatLon& location, size_t count) const;
  // Segment ids whose bounds meet the box.
  std::vector<size_t> SegmentsIn(const GeoBox& box) const;
  // The areas whose outline holds the point, in the order of the world's areas.
  std::vector<size_t> AreasAt(const World& world, const LatLon& point) const;
  // The areas whose bounds meet the box, in the order of the world's areas.
  std::vector<size_t> AreasIn(const GeoBox& box) const;

 private:
  struct Trees;
  std::unique_ptr<Trees> trees_;
};

}  // namespace engine
