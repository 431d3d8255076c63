// The searches of a packed R-tree, templates over what is done with the items found.
#pragma once

#include <algorithm>
#include <queue>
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
  constexpr size_t kNodeSize = 16;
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

template <typename Distance, typename Visit>
void PackedRTree::Nearest(double x, double y, Distance&& squared_distance, Visit&& visit) const {
  if (items_.empty())
    return;
  struct Pending {
    double distance;
    size_t level;
    size_t position;
    bool exact;  // an item measured exactly rather than by its box
    bool operator>(const Pending& other) const { return distance > other.distance; }
  };
  std::priority_queue<Pending, std::vector<Pending>, std::greater<>> pending;
  const size_t root = LevelStart(Levels() - 1);
  pending.push({SquaredDistance(boxes_[root], x, y), Levels() - 1, root, false});
  while (!pending.empty()) {
    const Pending node = pending.top();
    pending.pop();
    if (node.level == 0) {
      if (node.exact) {
        if (!visit(items_[node.position]))
          return;
      } else {
        pending.push({squared_distance(items_[node.position]), 0, node.position, true});
      }
      continue;
    }
    const auto [first, end] = Children(node.level, node.position);
    for (size_t child = first; child < end; ++child)
      pending.push({SquaredDistance(boxes_[child], x, y), node.level - 1, child, false});
  }
}

}  // namespace engine
