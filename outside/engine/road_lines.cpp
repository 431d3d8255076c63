#include "outside/engine/road_lines.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

// Records meet where their end points fall on the same sixteenth of a pixel.
uint64_t KeyOf(const PixelPoint& point) {
  const auto quantise = [](double value) {
    return static_cast<uint64_t>(static_cast<uint32_t>(
        static_cast<int32_t>(std::lround(std::clamp(value, -1e8, 1e8) * 16))));
  };
  return quantise(point.x) << 32 | quantise(point.y);
}

bool SameKind(const RoadLine& a, const RoadLine& b) {
  return a.road_class == b.road_class && a.name == b.name;
}

// Joins the records of one class and name, [first, last) of the sorted records.
void JoinGroup(std::vector<RoadLine>& records, size_t first, size_t last,
               std::vector<RoadLine>* lines) {
  std::unordered_multimap<uint64_t, size_t> ends;
  ends.reserve(2 * (last - first));
  for (size_t index = first; index < last; ++index) {
    ends.emplace(KeyOf(records[index].points.front()), index);
    ends.emplace(KeyOf(records[index].points.back()), index);
  }
  std::vector<bool> used(last - first, false);
  // An unused record with an end at the point, taken.
  const auto take_at = [&](const PixelPoint& point) -> RoadLine* {
    const auto [begin, end] = ends.equal_range(KeyOf(point));
    for (auto it = begin; it != end; ++it) {
      if (!used[it->second - first]) {
        used[it->second - first] = true;
        return &records[it->second];
      }
    }
    return nullptr;
  };
  // Appends the next record at the line's end, turned to continue it.
  const auto extend = [&](std::vector<PixelPoint>& line) {
    while (RoadLine* next = take_at(line.back())) {
      if (KeyOf(next->points.front()) != KeyOf(line.back()))
        std::reverse(next->points.begin(), next->points.end());
      line.insert(line.end(), next->points.begin() + 1, next->points.end());
    }
  };
  for (size_t index = first; index < last; ++index) {
    if (used[index - first])
      continue;
    used[index - first] = true;
    RoadLine line = std::move(records[index]);
    extend(line.points);
    std::reverse(line.points.begin(), line.points.end());
    extend(line.points);
    lines->push_back(std::move(line));
  }
}

}  // namespace

std::vector<RoadLine> JoinRoadLines(std::vector<RoadLine> records) {
  std::erase_if(records, [](const RoadLine& record) { return record.points.size() < 2; });
  std::stable_sort(records.begin(), records.end(), [](const RoadLine& a, const RoadLine& b) {
    return a.road_class != b.road_class ? a.road_class < b.road_class : a.name < b.name;
  });
  std::vector<RoadLine> lines;
  for (size_t first = 0; first < records.size();) {
    size_t last = first + 1;
    while (last < records.size() && SameKind(records[first], records[last]))
      ++last;
    JoinGroup(records, first, last, &lines);
    first = last;
  }
  return lines;
}

}  // namespace engine
