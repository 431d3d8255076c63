// A queue of nodes by the time they are reached, for searches that settle nodes in time order:
// soonest first, and among equal times the lower node first (the order a heap of (time, node)
// pairs gives), its storage kept from search to search.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace engine {

// A radix heap: it never takes an entry sooner than the last one taken, which a search that only
// adds non-negative costs never offers. An entry waits in the bucket of the highest bit in which
// its time differs from the last taken, so that it moves down a few times at most and no
// comparison is left to chance, which a binary heap's are.
class SoonestFirst {
 public:
  struct Entry {
    double time;  // never negative
    uint32_t node;
  };

  void Clear() {
    for (std::vector<Entry>& bucket : buckets_)
      bucket.clear();
    size_ = 0;
    last_ = 0;
  }
  bool Empty() const { return size_ == 0; }
  // 'entry' must be no sooner than the last entry taken.
  void Push(const Entry& entry) {
    buckets_[BucketOf(KeyOf(entry.time))].push_back(entry);
    ++size_;
  }
  Entry Pop() {
    if (buckets_[0].empty())
      Refill();
    std::vector<Entry>& due = buckets_[0];  // all at the time of the last taken
    const auto lowest = std::min_element(
        due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.node < b.node; });
    const Entry entry = *lowest;
    *lowest = due.back();
    due.pop_back();
    --size_;
    return entry;
  }

 private:
  // The bits of a double that is not negative order like the numbers (+0 for -0).
  static uint64_t KeyOf(double time) { return std::bit_cast<uint64_t>(time + 0.0); }
  size_t BucketOf(uint64_t key) const { return 64 - std::countl_zero(key ^ last_); }
  // The soonest entries are in the first bucket that holds any: the soonest of them becomes the
  // last taken, and they all move to lower buckets.
  void Refill() {
    std::vector<Entry>* from = &buckets_[1];
    while (from->empty())
      ++from;
    uint64_t soonest = UINT64_MAX;
    for (const Entry& entry : *from)
      soonest = std::min(soonest, KeyOf(entry.time));
    last_ = soonest;
    for (const Entry& entry : *from)
      buckets_[BucketOf(KeyOf(entry.time))].push_back(entry);
    from->clear();
  }

  std::array<std::vector<Entry>, 65> buckets_;  // by the highest differing bit, 0 for none
  uint64_t last_ = 0;                           // the key of the last entry taken
  size_t size_ = 0;
};

}  // namespace engine
