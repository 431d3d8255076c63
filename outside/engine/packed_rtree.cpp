#include "outside/engine/packed_rtree.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

constexpr size_t kNodeSize = PackedRTree::kNodeSize;
constexpr uint32_t kHilbertSide = 1 << 16;

float Down(double value) {
  const auto rounded = static_cast<float>(value);
  return rounded > value ? std::nextafter(rounded, -INFINITY) : rounded;
}

float Up(double value) {
  const auto rounded = static_cast<float>(value);
  return rounded < value ? std::nextafter(rounded, INFINITY) : rounded;
}

// The distance along a Hilbert curve over a square of kHilbertSide cells.
uint64_t HilbertDistance(uint32_t x, uint32_t y) {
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

std::vector<size_t> LevelStarts(size_t item_count) {
  std::vector<size_t> starts{0, item_count};
  for (size_t count = item_count; count > 1;) {
    count = (count + kNodeSize - 1) / kNodeSize;
    starts.push_back(starts.back() + count);
  }
  return starts;
}

PackedBox Union(std::span<const PackedBox> boxes) {
  PackedBox all{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const PackedBox& box : boxes) {
    all.min_x = std::min(all.min_x, box.min_x);
    all.min_y = std::min(all.min_y, box.min_y);
    all.max_x = std::max(all.max_x, box.max_x);
    all.max_y = std::max(all.max_y, box.max_y);
  }
  return all;
}

}  // namespace

PackedBox BoxAround(double min_x, double min_y, double max_x, double max_y) {
  return {Down(min_x), Down(min_y), Up(max_x), Up(max_y)};
}

PackedRTree::Built PackedRTree::Build(const std::vector<PackedBox>& boxes,
                                      const std::vector<uint32_t>& items) {
  const PackedBox extent = Union(boxes);
  const double width = std::max(double{extent.max_x} - extent.min_x, 1e-12);
  const double height = std::max(double{extent.max_y} - extent.min_y, 1e-12);
  const auto cell = [](double offset, double size) {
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
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&order](size_t a, size_t b) { return order[a] < order[b]; });

  const std::vector<size_t> starts = LevelStarts(boxes.size());
  Built built;
  built.boxes.reserve(starts.back());
  built.items.reserve(boxes.size());
  for (const size_t index : sorted) {
    built.boxes.push_back(boxes[index]);
    built.items.push_back(items[index]);
  }
  for (size_t level = 1; level + 1 < starts.size(); ++level) {
    for (size_t first = starts[level - 1]; first < starts[level]; first += kNodeSize) {
      const size_t end = std::min(first + kNodeSize, starts[level]);
      built.boxes.push_back(Union(std::span(built.boxes).subspan(first, end - first)));
    }
  }
  return built;
}

PackedRTree::PackedRTree(const ImageReader& image, uint32_t boxes_tag, uint32_t items_tag,
                         uint32_t item_limit)
    : items_(image.Section<uint32_t>(items_tag)), level_starts_(LevelStarts(items_.size())) {
  boxes_ = image.Section<PackedBox>(boxes_tag, level_starts_.back());
  for (size_t index = 0; index < items_.size(); ++index) {
    if (items_[index] >= item_limit)
      image.Fail(items_tag, index, "an item of the tree does not exist");
  }
}

}  // namespace engine
