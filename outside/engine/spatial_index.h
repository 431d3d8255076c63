// Packed R-trees over the world, built once when a world is compiled and read in place: road
// segments (for snapping a location to the nearest road, roads under a pixel and roads in a
// view), area outlines (for the areas that hold a point) and places (for those under a pixel).
#pragma once

#include <vector>

#include "outside/engine/compact_world.h"
#include "outside/engine/packed_rtree.h"
#include "outside/engine/road_graph.h"
#include "outside/engine/world.h"
#include "outside/engine/world_image.h"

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
  // Reads the trees' sections in place; the image and the world must outlive the index. Throws
  // ImageError.
  SpatialIndex(const ImageReader& image, const CompactWorld& world);
  // Adds the trees of a world to an image.
  static void Write(const World& world, const RoadGraph& graph, ImageWriter& image);

  // A segment found near a location: its squared distance on the index's plane, and as its item
  // where it starts among all roads' points (see RoadTable::RoadOfPoint).
  using NearSegment = PackedRTree<QuantizedBox>::Neighbour;
  // Fills 'found' with the segments nearest a location on a plane around the world's middle,
  // nearest first, and returns those found: as many as 'found' holds, fewer on a world with
  // fewer. Segments of no length are left out.
  std::span<const NearSegment> NearestSegments(const LatLon& location,
                                               std::span<NearSegment> found) const;
  // Segment ids whose bounds meet the box.
  std::vector<size_t> SegmentsIn(const GeoBox& box) const;
  // The areas whose outline holds the point, in the order of the world's areas.
  std::vector<size_t> AreasAt(const CompactWorld& world, const LatLon& point) const;
  // The areas whose bounds meet the box, in the order of the world's areas.
  std::vector<size_t> AreasIn(const GeoBox& box) const;
  // The places in the box, in the order of the world's places.
  std::vector<size_t> PlacesIn(const GeoBox& box) const;

 private:
  double east_scale_ = 1;  // longitudes shrunk by the cosine of the world's middle latitude
  const RoadTable& roads_;
  std::span<const LatLon> points_;
  // Items: the index of each segment's first point. Their boxes are quantized: a segment is
  // measured, or its own bounds tested, once found.
  PackedRTree<QuantizedBox> segments_;
  PackedRTree<PackedBox> areas_;   // items: area numbers, one per ring
  PackedRTree<PackedBox> places_;  // items: place numbers
};

}  // namespace engine
