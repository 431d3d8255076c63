// The searches of a packed R-tree, templates over what is done with the items found.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {

inline bool Meet(const PackedBox& a, const PackedBox& b) {
  return a.min_x <= b.max_x && b.min_x <= a.max_x && a.min_y <= b.max_y && b.min_y <= a.max_y;
}

inline double SquaredDistance(const PackedBox& box, double x, double y) {
  const double dx = std::max({double{box.min_x} - x, 0.0, x - double{box.max_x}});
  const double dy = std::max({double{box.min_y} - y, 0.0, y - double{box.max_y}});
  return dx * dx + dy * dy;
}

inline std::pair<size_t, size_t> PackedRTree::Children(size_t level, size_t position) const {
  const size_t first = LevelStart(level - 1) + (position - LevelStart(level)) * kNodeSize;
  return {first, std::min(first + kNodeSize, LevelEnd(level - 1))};
}

template <typename Visit>
void PackedRTree::Search(const PackedBox& box, Visit&& visit) const {
  if (items_.empty())
    return;
  struct Pending {
    size_t level;
    size_t position;
  };
  std::vector<Pending> pending{{Levels() - 1, LevelStart(Levels() - 1)}};
  while (!pending.empty()) {
    const Pending node = pending.back();
    pending.pop_back();
    if (!Meet(boxes_[node.position], box))
      continue;
    if (node.level == 0) {
      visit(items_[node.position]);
      continue;
    }
    const auto [first, end] = Children(node.level, node.position);
    for (size_t child = first; child < end; ++child)
      pending.push_back({node.level - 1, child});
  }
}

template <typename Distance>
std::span<const PackedRTree::Neighbour> PackedRTree::Nearest(double x, double y,
                                                             Distance&& squared_distance,
                                                             std::span<Neighbour> found) const {
  if (items_.empty() || found.empty())
    return {};
  size_t count = 0;
  // Nothing at this distance or farther can displace what is kept.
  const auto bound = [&] {
    return count < found.size() ? INFINITY : found[count - 1].squared_distance;
  };
  const auto keep = [&](double distance, uint32_t item) {
    if (!(distance < bound()))
      return;
    size_t at = count < found.size() ? count++ : count - 1;
    for (; at > 0 && distance < found[at - 1].squared_distance; --at)
      found[at] = found[at - 1];
    found[at] = {distance, item};
  };
  const auto descend = [&](auto& self, size_t level, size_t position) -> void {
    if (level == 0) {
      keep(squared_distance(items_[position]), items_[position]);
      return;
    }
    // The children nearer than the bound, nearest first.
    struct Child {
      double distance;
      size_t position;
    };
    std::array<Child, kNodeSize> children;
    size_t near = 0;
    const auto [first, end] = Children(level, position);
    for (size_t child = first; child < end; ++child) {
      const double distance = SquaredDistance(boxes_[child], x, y);
      if (!(distance < bound()))
        continue;
      size_t at = near++;
      for (; at > 0 && distance < children[at - 1].distance; --at)
        children[at] = children[at - 1];
      children[at] = {distance, child};
    }
    for (size_t index = 0; index < near && children[index].distance < bound(); ++index)
      self(self, level - 1, children[index].position);
  };
  descend(descend, Levels() - 1, LevelStart(Levels() - 1));
  return found.first(count);
}

}  // namespace engine
