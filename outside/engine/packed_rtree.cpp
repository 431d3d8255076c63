/*
 * Builds the flat arrays of a PackedRTree and reads them back from an image. Build orders the
 * items by the Hilbert distance of their box centres within the extent of all boxes, then appends
 * node boxes level by level, each the union of up to 16 consecutive boxes of the level below, so
 * where a node's children lie follows from LevelStarts alone. Leaves are kept either as the float
 * boxes or quantized against their level 1 node, so they can only be made once the nodes exist.
 * The reading constructor sizes the leaf and node sections from the item count and checks every
 * item number against the limit.
 */
#include "outside/engine/packed_rtree.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <type_traits>

namespace engine {

namespace {

// Both instantiations share the one node size, so it is taken from either.
constexpr size_t kNodeSize = PackedRTree<PackedBox>::kNodeSize;
// A grid of 65536 cells a side; the distances run from 0 to 65536 squared minus one, held in 64
// bits.
constexpr uint32_t kHilbertSide = 1 << 16;

// The nearest float may lie above the value, and then it is stepped one float down: 0.1 becomes
// 0.100000001490116 as a float, which is above, so Down gives 0.0999999940395.
float Down(double value) {
  const auto rounded = static_cast<float>(value);
  return rounded > value ? std::nextafter(rounded, -INFINITY) : rounded;
}

// The mirror of Down: a float never below the value.
float Up(double value) {
  const auto rounded = static_cast<float>(value);
  return rounded < value ? std::nextafter(rounded, INFINITY) : rounded;
}

// The distance along a Hilbert curve over a square of kHilbertSide cells.
uint64_t HilbertDistance(uint32_t x, uint32_t y) {
  // From the highest bit down, each level adds the cells of the quadrants the curve passes before
  // this one, then flips and swaps the point so that the next level is read in that quadrant's own
  // orientation; (0, 0) gives 0.
  uint64_t distance = 0;
  for (uint32_t side = kHilbertSide / 2; side > 0; side /= 2) {
    const uint32_t rx = (x & side) > 0 ? 1 : 0;
    const uint32_t ry = (y & side) > 0 ? 1 : 0;
    distance += uint64_t{side} * side * ((3 * rx) ^ ry);
    if (ry == 0) {
      if (rx == 1) {
        x = kHilbertSide - 1 - x;
        y = kHilbertSide - 1 - y;
      }
      std::swap(x, y);
    }
  }
  return distance;
}

// Always a level of nodes above the items, so that every item's box lies in a node's.
std::vector<size_t> LevelStarts(size_t item_count) {
  // starts[k] is the position of level k's first entry and the last is the total of items and
  // nodes: 40 items give {0, 40, 43, 44}, three level 1 nodes and one root; 1 item gives {0, 1,
  // 2}; none gives {0, 0, 0}.
  std::vector<size_t> starts{0, item_count};
  size_t count = item_count;
  do {
    count = (count + kNodeSize - 1) / kNodeSize;
    starts.push_back(starts.back() + count);
  } while (count > 1);
  return starts;
}

PackedBox Union(std::span<const PackedBox> boxes) {
  // An empty span gives this inverted box, which meets nothing.
  PackedBox all{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const PackedBox& box : boxes) {
    all.min_x = std::min(all.min_x, box.min_x);
    all.min_y = std::min(all.min_y, box.min_y);
    all.max_x = std::max(all.max_x, box.max_x);
    all.max_y = std::max(all.max_y, box.max_y);
  }
  return all;
}

// The steps of 'leaf' across 'node', which holds it, rounded outwards (see QuantizedBox).
QuantizedBox Quantized(const PackedBox& leaf, const PackedBox& node) {
  const auto below = [](double value, float base, double step) {
    if (!(step > 0))
      return uint8_t{0};
    // The division can round up, so the floor is walked down until base plus steps is at or below
    // the value; a node of no width gives step 0 and every bound 0.
    int steps = static_cast<int>(std::clamp(std::floor((value - base) / step), 0.0, 255.0));
    while (steps > 0 && base + steps * step > value)
      --steps;
    return static_cast<uint8_t>(steps);
  };
  // 255 steps reach past the node's far side.
  const auto above = [](double value, float base, double step) {
    if (!(step > 0))
      return uint8_t{0};
    // Walked up until base plus steps reaches the value, stopping at 255.
    int steps = static_cast<int>(std::clamp(std::ceil((value - base) / step), 0.0, 255.0));
    while (steps < 255 && base + steps * step < value)
      ++steps;
    return static_cast<uint8_t>(steps);
  };
  // The same steps LeafBoxes uses when reading, so the decoded box holds the leaf.
  const double step_x = QuantumOf(node.min_x, node.max_x);
  const double step_y = QuantumOf(node.min_y, node.max_y);
  return {below(leaf.min_x, node.min_x, step_x), below(leaf.min_y, node.min_y, step_y),
          above(leaf.max_x, node.min_x, step_x), above(leaf.max_y, node.min_y, step_y)};
}

}  // namespace

PackedBox BoxAround(double min_x, double min_y, double max_x, double max_y) {
  return {Down(min_x), Down(min_y), Up(max_x), Up(max_y)};
}

template <typename Leaf>
typename PackedRTree<Leaf>::Built PackedRTree<Leaf>::Build(const std::vector<PackedBox>& boxes,
                                                           const std::vector<uint32_t>& items) {
  const PackedBox extent = Union(boxes);
  // The floor keeps the division finite when every box lies on one line or point, as with a single
  // item.
  const double width = std::max(double{extent.max_x} - extent.min_x, 1e-12);
  const double height = std::max(double{extent.max_y} - extent.min_y, 1e-12);
  const auto cell = [](double offset, double size) {
    // The centre's fraction of the extent, mapped to a cell from 0 to 65535.
    return static_cast<uint32_t>(std::clamp(offset / size, 0.0, 1.0) * (kHilbertSide - 1));
  };
  std::vector<uint64_t> order(boxes.size());
  for (size_t index = 0; index < boxes.size(); ++index) {
    const PackedBox& box = boxes[index];
    const double x = (double{box.min_x} + box.max_x) / 2 - extent.min_x;
    const double y = (double{box.min_y} + box.max_y) / 2 - extent.min_y;
    order[index] = HilbertDistance(cell(x, width), cell(y, height));
  }
  std::vector<size_t> sorted(boxes.size());
  std::iota(sorted.begin(), sorted.end(), size_t{0});
  // Stable, so boxes at the same Hilbert distance keep their input order and the same input always
  // builds the same tree.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&order](size_t a, size_t b) { return order[a] < order[b]; });

  const std::vector<size_t> starts = LevelStarts(boxes.size());
  // Every level's boxes, the items' first, as floats.
  std::vector<PackedBox> all;
  // Items and all nodes together, so the pushes below never reallocate.
  all.reserve(starts.back());
  Built built;
  built.items.reserve(boxes.size());
  for (const size_t index : sorted) {
    all.push_back(boxes[index]);
    built.items.push_back(items[index]);
  }
  // Each pass appends the unions of groups of 16 from the level just appended; because every level
  // is pushed in order, positions in 'all' equal the level starts.
  for (size_t level = 1; level + 1 < starts.size(); ++level) {
    for (size_t first = starts[level - 1]; first < starts[level]; first += kNodeSize) {
      const size_t end = std::min(first + kNodeSize, starts[level]);
      all.push_back(Union(std::span(all).subspan(first, end - first)));
    }
  }
  // The nodes are everything after the items.
  built.nodes.assign(all.begin() + static_cast<std::ptrdiff_t>(boxes.size()), all.end());
  built.leaves.reserve(boxes.size());
  for (size_t item = 0; item < boxes.size(); ++item) {
    if constexpr (std::is_same_v<Leaf, QuantizedBox>)
      built.leaves.push_back(Quantized(all[item], built.nodes[item / kNodeSize]));
    else
      built.leaves.push_back(all[item]);
  }
  return built;
}

template <typename Leaf>
PackedRTree<Leaf>::PackedRTree(const ImageReader& image, uint32_t leaves_tag, uint32_t nodes_tag,
                               uint32_t items_tag, uint32_t item_limit)
    : items_(image.Section<uint32_t>(items_tag)), level_starts_(LevelStarts(items_.size())) {
  leaves_ = image.Section<Leaf>(leaves_tag, items_.size());
  // The node count is the total from LevelStarts less the items.
  nodes_ = image.Section<PackedBox>(nodes_tag, level_starts_.back() - items_.size());
  // Each item number must index an object below the limit.
  for (size_t index = 0; index < items_.size(); ++index) {
    if (items_[index] >= item_limit)
      image.Fail(items_tag, index, "an item of the tree does not exist");
  }
}

// The template's definitions live in this file, so only these two leaf types can be used.
template class PackedRTree<PackedBox>;
template class PackedRTree<QuantizedBox>;

}  // namespace engine
