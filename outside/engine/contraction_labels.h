// The labels of one search over a contraction hierarchy: cost, parent and arc of each node it
// reaches. A search reaches a few thousand of the hierarchy's nodes, so they are kept in a small
// hash table (open addressing, grown as needed) rather than in arrays over all nodes, which on a
// world of a million road records would hold twenty megabytes per thread.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class SearchLabels {
 public:
  static constexpr double kUnreached = std::numeric_limits<double>::infinity();

  // Forgets every label.
  void Begin() {
    if (slots_.empty()) {
      slots_.resize(size_t{1} << kFirstBits);
      shift_ = 64 - kFirstBits;
    } else {
      for (const uint32_t index : used_)
        slots_[index].node = kEmpty;
    }
    used_.clear();
  }

  double CostOf(uint32_t node) const {
    const Slot& slot = slots_[Find(node)];
    return slot.node == node ? slot.cost : kUnreached;
  }
  // The node a labelled node was reached from and the way it was, as the search gave them.
  uint32_t ParentOf(uint32_t node) const { return slots_[Find(node)].parent; }
  uint32_t ViaOf(uint32_t node) const { return slots_[Find(node)].via; }

  // Gives a node a label unless it has one of no more cost; whether it did.
  bool Lower(uint32_t node, double cost, uint32_t parent, uint32_t via) {
    size_t index = Find(node);
    if (slots_[index].node == node) {
      if (!(cost < slots_[index].cost))
        return false;
    } else {
      if (2 * (used_.size() + 1) > slots_.size()) {
        Grow();
        index = Find(node);
      }
      used_.push_back(static_cast<uint32_t>(index));
    }
    slots_[index] = {node, parent, via, cost};
    return true;
  }

 private:
  static constexpr uint32_t kEmpty = std::numeric_limits<uint32_t>::max();
  static constexpr int kFirstBits = 12;

  struct Slot {
    uint32_t node = kEmpty;
    uint32_t parent = 0;
    uint32_t via = 0;
    double cost = 0;
  };

  // The slot of a node, or the empty slot where it would go (Fibonacci hashing).
  size_t Find(uint32_t node) const {
    const size_t mask = slots_.size() - 1;
    size_t index = static_cast<size_t>((node * uint64_t{0x9E3779B97F4A7C15}) >> shift_);
    while (slots_[index].node != node && slots_[index].node != kEmpty)
      index = (index + 1) & mask;
    return index;
  }

  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    --shift_;
    used_.clear();
    for (const Slot& slot : old) {
      if (slot.node != kEmpty) {
        const size_t index = Find(slot.node);
        slots_[index] = slot;
        used_.push_back(static_cast<uint32_t>(index));
      }
    }
  }

  std::vector<Slot> slots_;     // a power of two of them, at most half used
  int shift_ = 64;              // 64 less the power
  std::vector<uint32_t> used_;  // the slots in use, to forget them
};

}  // namespace engine
