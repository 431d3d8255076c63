// The searches of a packed R-tree, templates over what is done with the items found.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {

// Floats widen to doubles exactly.
inline PlaneBox Widened(const PackedBox& box) {
  return {box.min_x, box.min_y, box.max_x, box.max_y};
}

// Bounds are closed: boxes that only touch meet.
inline bool Meet(const PlaneBox& a, const PlaneBox& b) {
  return a.min_x <= b.max_x && b.min_x <= a.max_x && a.min_y <= b.max_y && b.min_y <= a.max_y;
}

// Zero inside the box; for the box 0 to 2 by 0 to 2 and the point (5, 1), dx is 3 and dy 0, giving
// 9.
inline double SquaredDistance(const PlaneBox& box, double x, double y) {
  const double dx = std::max({box.min_x - x, 0.0, x - box.max_x});
  const double dy = std::max({box.min_y - y, 0.0, y - box.max_y});
  return dx * dx + dy * dy;
}

// The step of quantized boxes along one side of a node: the power of two just above a 255th of
// its length (nothing for a node of no length).
inline double QuantumOf(float low, float high) {
  // frexp splits length / 255 into m times 2^e with m from 0.5 up to 1, so 2^e is at least length
  // / 255 and under twice it: a length of 100 gives 0.392, which is 0.784 times 2^-1, a step of
  // 0.5, and 255 steps span 127.5.
  const double length = double{high} - double{low};
  if (!(length > 0))
    return 0;
  int exponent = 0;
  std::frexp(length / 255, &exponent);
  return std::ldexp(1.0, exponent);
}

template <typename Leaf>
class PackedRTree<Leaf>::LeafBoxes {
 public:
  // The same steps as Quantized used when building, taken from the level 1 node that holds the
  // leaves.
  explicit LeafBoxes(const PackedBox& node)
      : x_(node.min_x),
        y_(node.min_y),
        step_x_(QuantumOf(node.min_x, node.max_x)),
        step_y_(QuantumOf(node.min_y, node.max_y)) {}

  PlaneBox operator()(const PackedBox& leaf) const { return Widened(leaf); }
  // Power of two steps make each product exact; a bound of 255 may reach past the node's far side.
  PlaneBox operator()(const QuantizedBox& leaf) const {
    return {x_ + leaf.min_x * step_x_, y_ + leaf.min_y * step_y_, x_ + leaf.max_x * step_x_,
            y_ + leaf.max_y * step_y_};
  }

 private:
  double x_, y_, step_x_, step_y_;
};

template <typename Leaf>
std::pair<size_t, size_t> PackedRTree<Leaf>::Children(size_t level, size_t position) const {
  // With level starts {0, 40, 43, 44}, the level 1 node at 41 has children 16 to 32, and the one
  // at 42 has 32 to 40, cut short by the level's end.
  const size_t first = LevelStart(level - 1) + (position - LevelStart(level)) * kNodeSize;
  return {first, std::min(first + kNodeSize, LevelEnd(level - 1))};
}

template <typename Leaf>
PlaneBox PackedRTree<Leaf>::NodeBox(size_t position) const {
  // nodes_ starts at level 1, so a position is offset by that level's start.
  return Widened(nodes_[position - LevelStart(1)]);
}

template <typename Leaf>
template <typename Visit>
void PackedRTree<Leaf>::Search(const PackedBox& box, Visit&& visit) const {
  // An empty tree has no root to read.
  if (items_.empty())
    return;
  const PlaneBox wanted = Widened(box);
  struct Pending {
    size_t level;
    size_t position;
  };
  // The top level holds only the root: with starts {0, 40, 43, 44} that is level 2 at position 43;
  // a tree of one node has its root at level 1.
  std::vector<Pending> pending{{Levels() - 1, LevelStart(Levels() - 1)}};
  while (!pending.empty()) {
    const auto [level, position] = pending.back();
    pending.pop_back();
    if (!Meet(NodeBox(position), wanted))
      continue;
    const auto [first, end] = Children(level, position);
    // Nodes above level 1 push their children onto the stack, so items are visited in no set
    // order.
    if (level > 1) {
      for (size_t child = first; child < end; ++child)
        pending.push_back({level - 1, child});
      continue;
    }
    // Level 1 children are items, whose boxes are decoded against this node.
    const LeafBoxes leaf_box(nodes_[position - LevelStart(1)]);
    for (size_t child = first; child < end; ++child) {
      if (Meet(leaf_box(leaves_[child]), wanted))
        visit(items_[child]);
    }
  }
}

template <typename Leaf>
template <typename Prefetch, typename Distance>
std::span<const typename PackedRTree<Leaf>::Neighbour> PackedRTree<Leaf>::Nearest(
    double x, double y, Prefetch&& prefetch, Distance&& squared_distance,
    std::span<Neighbour> found) const {
  // Nothing to search, or nowhere to put it.
  if (items_.empty() || found.empty())
    return {};
  size_t count = 0;
  // Nothing at this distance or farther can displace what is kept.
  const auto bound = [&] {
    // Until 'found' is full any item may be kept; then only one nearer than the farthest kept.
    return count < found.size() ? INFINITY : found[count - 1].squared_distance;
  };
  const auto keep = [&](double distance, uint32_t item) {
    if (!(distance < bound()))
      return;
    // When full, the farthest slot is overwritten and slid forward: holding 1, 4, 9 and keeping 2
    // gives 1, 2, 4.
    size_t at = count < found.size() ? count++ : count - 1;
    for (; at > 0 && distance < found[at - 1].squared_distance; --at)
      found[at] = found[at - 1];
    found[at] = {distance, item};
  };
  const auto descend = [&](auto& self, size_t level, size_t position) -> void {
    // The children nearer than the bound, nearest first.
    struct Child {
      double distance;
      size_t position;
    };
    // A node has at most 16 children, so the array never overflows.
    std::array<Child, kNodeSize> children;
    size_t near = 0;
    // An insertion sort of just the children that could still beat the bound.
    const auto add = [&](double distance, size_t child) {
      if (!(distance < bound()))
        return;
      size_t at = near++;
      for (; at > 0 && distance < children[at - 1].distance; --at)
        children[at] = children[at - 1];
      children[at] = {distance, child};
    };
    const auto [first, end] = Children(level, position);
    if (level > 1) {
      for (size_t child = first; child < end; ++child)
        add(SquaredDistance(NodeBox(child), x, y), child);
      // The items' boxes and numbers of the nodes to visit next, fetched all at once.
      for (size_t index = 0; level == 2 && index < near; ++index) {
        const auto [leaves, leaves_end] = Children(1, children[index].position);
        for (const size_t leaf : {leaves, leaves_end - 1}) {
          __builtin_prefetch(&leaves_[leaf]);
          __builtin_prefetch(&items_[leaf]);
        }
      }
      // The bound shrinks as earlier children are searched and the children are sorted, so the
      // first that fails ends the loop.
      for (size_t index = 0; index < near && children[index].distance < bound(); ++index)
        self(self, level - 1, children[index].position);
      return;
    }
    const LeafBoxes leaf_box(nodes_[position - LevelStart(1)]);
    for (size_t child = first; child < end; ++child)
      add(SquaredDistance(leaf_box(leaves_[child]), x, y), child);
    // What the items to measure are measured from is fetched all at once rather than one after
    // the other.
    for (size_t index = 0; index < near; ++index)
      prefetch(items_[children[index].position]);
    for (size_t index = 0; index < near && children[index].distance < bound(); ++index) {
      const uint32_t item = items_[children[index].position];
      // A box's distance never exceeds its item's, so skipping by box distance loses no nearer
      // item.
      keep(squared_distance(item), item);
    }
  };
  // Recursion goes as deep as the tree has levels.
  descend(descend, Levels() - 1, LevelStart(Levels() - 1));
  return found.first(count);
}

}  // namespace engine
