#include "outside/engine/road_graph.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "outside/engine/view.h"

namespace engine {

namespace {

// Junctions are road points that coincide to about a metre.
uint64_t KeyOf(const LatLon& point) {
  const auto latitude = static_cast<uint64_t>(std::llround((point.latitude + 90) * 1e5));
  const auto longitude = static_cast<uint64_t>(std::llround((point.longitude + 180) * 1e5));
  return latitude << 32 | longitude;
}

int32_t ClassOf(const Road& road) {
  return std::clamp(road.road_class, 1, 9);
}

}  // namespace

RoadGraph::RoadGraph(const World& world) {
  const size_t road_count = world.roads.size();
  point_base_.resize(road_count + 1);
  road_class_.resize(road_count);
  road_speed_kmh_.resize(road_count);
  // Classes that no road has count for nothing in the fastest speed, which keeps estimates of
  // the rest of a way as close as they can be.
  for (size_t road = 0; road < road_count; ++road) {
    const Road& record = world.roads[road];
    point_base_[road + 1] = point_base_[road] + record.points.size();
    road_class_[road] = static_cast<uint8_t>(ClassOf(record));
    road_speed_kmh_[road] = static_cast<uint16_t>(std::clamp(record.speed_kmh, 0, 1000));
    double& ratio = own_speed_ratio_[ClassOf(record) - 1];
    ratio = std::max(ratio, record.speed_kmh > 0
                                ? road_speed_kmh_[road] / kDefaultSpeedsKmh[ClassOf(record) - 1]
                                : 1.0);
  }
  // A node per distinct point, numbered as first met.
  std::vector<uint32_t> point_node(point_base_.back());
  {
    std::unordered_map<uint64_t, uint32_t> index;
    index.reserve(point_node.size());
    size_t point = 0;
    for (const Road& record : world.roads) {
      for (const LatLon& position : record.points) {
        const auto [found, added] =
            index.emplace(KeyOf(position), static_cast<uint32_t>(nodes_.size()));
        if (added)
          nodes_.push_back(position);
        point_node[point++] = found->second;
      }
    }
  }
  // Edges by the node they leave (a counting sort), remembered per segment.
  const size_t segment_count = point_base_.back() - road_count;
  along_.assign(segment_count, kNoEdge);
  against_.assign(segment_count, kNoEdge);
  const auto for_each_edge = [&](auto&& visit) {
    for (size_t road = 0; road < road_count; ++road) {
      const Road& record = world.roads[road];
      for (size_t i = 0; i + 1 < record.points.size(); ++i) {
        const uint32_t a = point_node[point_base_[road] + i];
        const uint32_t b = point_node[point_base_[road] + i + 1];
        if (a == b)
          continue;
        const size_t segment = SegmentId(road, i);
        if (record.one_way >= 0)
          visit(segment, true, a, b, road, record.points[i], record.points[i + 1]);
        if (record.one_way <= 0)
          visit(segment, false, b, a, road, record.points[i], record.points[i + 1]);
      }
    }
  };
  first_edge_.assign(nodes_.size() + 1, 0);
  for_each_edge([&](size_t, bool, uint32_t from, uint32_t, size_t, const LatLon&, const LatLon&) {
    ++first_edge_[from + 1];
  });
  for (size_t node = 0; node < nodes_.size(); ++node)
    first_edge_[node + 1] += first_edge_[node];
  edges_.resize(first_edge_.back());
  std::vector<uint32_t> next(first_edge_.begin(), first_edge_.end() - 1);
  for_each_edge([&](size_t segment, bool along, uint32_t from, uint32_t to, size_t road,
                    const LatLon& a, const LatLon& b) {
    const uint32_t id = next[from]++;
    edges_[id] = {from, to, static_cast<uint32_t>(road), static_cast<float>(DistanceKm(a, b))};
    (along ? along_ : against_)[segment] = id;
  });

  // Restrictions at the end point the two roads share; others cannot be placed and are left out.
  restricted_road_.assign(road_count, false);
  const auto ends = [&](size_t road) {
    return std::pair{point_node[point_base_[road]], point_node[point_base_[road + 1] - 1]};
  };
  for (const TurnRestriction& restriction : world.turn_restrictions) {
    if (restriction.from_road < 0 || restriction.to_road < 0 ||
        static_cast<size_t>(restriction.from_road) >= road_count ||
        static_cast<size_t>(restriction.to_road) >= road_count ||
        world.roads[restriction.from_road].points.empty() ||
        world.roads[restriction.to_road].points.empty()) {
      continue;
    }
    const auto [from_first, from_last] = ends(restriction.from_road);
    const auto [to_first, to_last] = ends(restriction.to_road);
    for (const uint32_t node : {from_last, from_first}) {
      if (node == to_first || node == to_last) {
        restrictions_.push_back({static_cast<uint32_t>(restriction.from_road), node,
                                 static_cast<uint32_t>(restriction.to_road), restriction.only});
        restricted_road_[restriction.from_road] = true;
        break;
      }
    }
  }
  std::sort(restrictions_.begin(), restrictions_.end(), [](const auto& a, const auto& b) {
    return std::tie(a.from_road, a.node) < std::tie(b.from_road, b.node);
  });
}

std::pair<size_t, size_t> RoadGraph::RoadSegment(size_t segment_id) const {
  // Road r's segments are numbered from point_base_[r] - r.
  size_t low = 0, high = point_base_.size() - 1;
  while (high - low > 1) {
    const size_t middle = (low + high) / 2;
    if (point_base_[middle] - middle <= segment_id)
      low = middle;
    else
      high = middle;
  }
  // Roads of fewer than two points own no segments: the last road starting at this number.
  while (low + 1 < point_base_.size() - 1 && point_base_[low + 1] - (low + 1) <= segment_id)
    ++low;
  return {low, segment_id - (point_base_[low] - low)};
}

bool RoadGraph::TurnAllowed(uint32_t from_edge, uint32_t to_edge) const {
  const uint32_t from_road = edges_[from_edge].road;
  if (!restricted_road_[from_road])
    return true;
  const uint32_t node = edges_[from_edge].to;
  const uint32_t to_road = edges_[to_edge].road;
  const Restriction key{from_road, node, 0, false};
  const auto [begin, end] = std::equal_range(
      restrictions_.begin(), restrictions_.end(), key, [](const auto& a, const auto& b) {
        return std::tie(a.from_road, a.node) < std::tie(b.from_road, b.node);
      });
  bool only_here = false;
  for (auto it = begin; it != end; ++it) {
    if (it->to_road == to_road)
      return it->only;
    only_here = only_here || it->only;
  }
  return !only_here;
}

double RoadGraph::SpeedKmh(uint32_t road, const double class_speeds_kmh[9]) const {
  const int index = road_class_[road] - 1;
  if (road_speed_kmh_[road] == 0)
    return class_speeds_kmh[index];
  // A road's own speed follows the changes the driver makes to its class's speed.
  return road_speed_kmh_[road] * class_speeds_kmh[index] / kDefaultSpeedsKmh[index];
}

double RoadGraph::FastestKmh(const double class_speeds_kmh[9]) const {
  double fastest = 0;
  for (int index = 0; index < 9; ++index)
    fastest = std::max(fastest, class_speeds_kmh[index] * own_speed_ratio_[index]);
  return fastest;
}

}  // namespace engine
