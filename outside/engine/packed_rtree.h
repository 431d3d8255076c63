// A static R-tree packed into flat arrays, so that it is built once and read in place from a
// mapped file: items sorted along a Hilbert curve by the centres of their boxes, grouped into
// nodes of 16 level by level up to the root. Only the boxes and the items' numbers are stored;
// where each node's children lie follows from the item count.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "outside/engine/world_image.h"

namespace engine {

// A box on a plane; boxes built from doubles are rounded outwards, so that they always hold
// what they bound.
struct PackedBox {
  float min_x;
  float min_y;
  float max_x;
  float max_y;
};
PackedBox BoxAround(double min_x, double min_y, double max_x, double max_y);

// An item's box in steps across the box of the node that holds it, rounded outwards: a quarter
// of the bytes of a PackedBox, for trees whose items are measured exactly once found. A step is
// a power of two no smaller than 1/255 of the node's width (or height), so that every bound is
// one rounding away from exact, the same on every machine.
struct QuantizedBox {
  uint8_t min_x;
  uint8_t min_y;
  uint8_t max_x;
  uint8_t max_y;
};

// A box's bounds as doubles, for measuring.
struct PlaneBox {
  double min_x;
  double min_y;
  double max_x;
  double max_y;
};

// 'Leaf' is how the items' boxes are kept: PackedBox, or QuantizedBox.
template <typename Leaf>
class PackedRTree {
 public:
  static constexpr size_t kNodeSize = 16;

  struct Built {
    std::vector<Leaf> leaves;      // the items' boxes in packed order
    std::vector<PackedBox> nodes;  // each level's nodes from the lowest up to the root
    std::vector<uint32_t> items;   // the item numbers in packed order
  };
  // 'items' are the numbers stored for each box.
  static Built Build(const std::vector<PackedBox>& boxes, const std::vector<uint32_t>& items);

  PackedRTree() = default;
  // Reads the three sections of a tree; its item numbers must be below 'item_limit'.
  PackedRTree(const ImageReader& image, uint32_t leaves_tag, uint32_t nodes_tag, uint32_t items_tag,
              uint32_t item_limit);

  // Every item whose box meets the box.
  template <typename Visit>
  void Search(const PackedBox& box, Visit&& visit) const;

  // An item found near a point, and its squared distance.
  struct Neighbour {
    double squared_distance;
    uint32_t item;
  };
  // Fills 'found' with the items nearest a point, nearest first, and returns those found: as many
  // as 'found' holds, fewer in a smaller tree. 'squared_distance(item)' is the exact squared
  // distance, never less than that of its box; 'prefetch(item)' is told of the items about to
  // be measured, so that what they are measured from can be fetched into the cache together. A
  // branch-and-bound search that goes down the nearest branch first and skips every node no
  // nearer than the farthest item kept; it allocates nothing.
  template <typename Prefetch, typename Distance>
  std::span<const Neighbour> Nearest(double x, double y, Prefetch&& prefetch,
                                     Distance&& squared_distance, std::span<Neighbour> found) const;

 private:
  // Positions number the items (level 0) and then each level's nodes; level 1 and up are nodes.
  size_t LevelStart(size_t level) const { return level_starts_[level]; }
  size_t LevelEnd(size_t level) const { return level_starts_[level + 1]; }
  size_t Levels() const { return level_starts_.size() - 1; }
  // The children of the node at 'position' of level 'level' (>= 1), among the level below.
  std::pair<size_t, size_t> Children(size_t level, size_t position) const;
  PlaneBox NodeBox(size_t position) const;
  // The boxes of the items of the level 1 node at 'position'; call with each of its children.
  class LeafBoxes;

  std::span<const Leaf> leaves_;
  std::span<const PackedBox> nodes_;
  std::span<const uint32_t> items_;
  std::vector<size_t> level_starts_{0, 0, 0};
};

}  // namespace engine

#include "outside/engine/packed_rtree_search.h"
