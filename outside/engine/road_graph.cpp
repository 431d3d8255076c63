/*
 * Turns a World's roads into a routable graph kept as image sections, and reads such sections back
 * as spans. Build merges road points that round to the same key into nodes, makes a directed edge
 * for each segment in each direction its one_way allows, groups edges by the node they leave with
 * a counting sort, records which edge runs along and which against each segment, and places turn
 * restrictions at end nodes their roads share, sorted by road and node. Read checks every section
 * against the others before it is used. The constructor from a World builds and owns an image of
 * its own, including the points.
 */
#include "outside/engine/road_graph.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "outside/engine/view.h"

namespace engine {

namespace {

// Junctions are road points that coincide to about a metre.
uint64_t KeyOf(const LatLon& point) {
  // Latitude from 0 to 180 and longitude from 0 to 360 in steps of 1e-5 degrees each fit in 32
  // bits; points that round to the same pair share a node.
  const auto latitude = static_cast<uint64_t>(std::llround((point.latitude + 90) * 1e5));
  const auto longitude = static_cast<uint64_t>(std::llround((point.longitude + 180) * 1e5));
  return latitude << 32 | longitude;
}

int32_t ClassOf(const Road& road) {
  // Classes outside 1 to 9 are held at the nearer end, so a class less one indexes the nine
  // speeds.
  return std::clamp(road.road_class, 1, 9);
}

constexpr uint32_t kNodesTag = SectionTag("GNOD");
// The world's points, which only a graph built on its own keeps in its image.
constexpr uint32_t kOwnPointsTag = SectionTag("GPNT");
constexpr uint32_t kFirstEdgesTag = SectionTag("GFED");
constexpr uint32_t kEdgesTag = SectionTag("GEDG");
constexpr uint32_t kPointBaseTag = SectionTag("GPTB");
constexpr uint32_t kAlongTag = SectionTag("GALO");
constexpr uint32_t kAgainstTag = SectionTag("GAGA");
constexpr uint32_t kClassesTag = SectionTag("GCLS");
constexpr uint32_t kSpeedsTag = SectionTag("GSPD");
constexpr uint32_t kSpeedRatiosTag = SectionTag("GSPR");
constexpr uint32_t kRestrictionsTag = SectionTag("GTRN");

}  // namespace

void RoadGraph::Build(const World& world, ImageWriter& image) {
  const size_t road_count = world.roads.size();
  // point_base[r] is where road r's points start in all roads' points end to end; the last entry
  // is the total.
  std::vector<uint32_t> point_base(road_count + 1);
  std::vector<uint8_t> road_class(road_count);
  std::vector<uint16_t> road_speed_kmh(road_count);
  std::vector<double> own_speed_ratio(9);
  // Classes that no road has count for nothing in the fastest speed, which keeps estimates of
  // the rest of a way as close as they can be.
  for (size_t road = 0; road < road_count; ++road) {
    const Road& record = world.roads[road];
    point_base[road + 1] = point_base[road] + static_cast<uint32_t>(record.points.size());
    road_class[road] = static_cast<uint8_t>(ClassOf(record));
    road_speed_kmh[road] = static_cast<uint16_t>(std::clamp(record.speed_kmh, 0, 1000));
    // Each class keeps the greatest ratio of a road's own speed to its class's default; a road
    // with no speed of its own counts as 1.
    double& ratio = own_speed_ratio[ClassOf(record) - 1];
    ratio = std::max(ratio, record.speed_kmh > 0
                                ? road_speed_kmh[road] / kDefaultSpeedsKmh[ClassOf(record) - 1]
                                : 1.0);
  }
  const auto segment_id = [&](size_t road, size_t segment) {
    // Earlier roads of n points own n - 1 segments each, point_base[r] - r together: roads of 3
    // and 4 points give road 1's segment 0 the number 2.
    return size_t{point_base[road]} - road + segment;
  };
  // A node per distinct point, numbered as first met, and lying at that point.
  std::vector<uint32_t> nodes;
  // The node of every point, by its position among all roads' points.
  std::vector<uint32_t> point_node(point_base.back());
  {
    std::unordered_map<uint64_t, uint32_t> index;
    index.reserve(point_node.size());
    size_t point = 0;
    for (const Road& record : world.roads) {
      for (const LatLon& position : record.points) {
        // A repeated key keeps the node it first got; nodes[n] is the point where node n was first
        // met.
        const auto [found, added] =
            index.emplace(KeyOf(position), static_cast<uint32_t>(nodes.size()));
        if (added)
          nodes.push_back(static_cast<uint32_t>(point));
        point_node[point++] = found->second;
      }
    }
  }
  // Edges by the node they leave (a counting sort), remembered per segment.
  const size_t segment_count = point_base.back() - road_count;
  std::vector<uint32_t> along(segment_count, kNoEdge);
  std::vector<uint32_t> against(segment_count, kNoEdge);
  // Both passes walk the same edges in the same order, so the counts match the fills.
  const auto for_each_edge = [&](auto&& visit) {
    for (size_t road = 0; road < road_count; ++road) {
      const Road& record = world.roads[road];
      for (size_t i = 0; i + 1 < record.points.size(); ++i) {
        const uint32_t a = point_node[point_base[road] + i];
        const uint32_t b = point_node[point_base[road] + i + 1];
        // A segment whose ends merge into one node gets no edge, and its along and against stay
        // kNoEdge.
        if (a == b)
          continue;
        const size_t segment = segment_id(road, i);
        // one_way 0 gives both directions, above 0 only along the points, below 0 only against
        // them.
        if (record.one_way >= 0)
          visit(segment, true, a, b, road, record.points[i], record.points[i + 1]);
        if (record.one_way <= 0)
          visit(segment, false, b, a, road, record.points[i], record.points[i + 1]);
      }
    }
  };
  // Counts land one slot after their node, and the running sum turns them into starts: nodes with
  // 2 and 1 edges give {0, 2, 3}.
  std::vector<uint32_t> first_edge(nodes.size() + 1, 0);
  for_each_edge([&](size_t, bool, uint32_t from, uint32_t, size_t, const LatLon&, const LatLon&) {
    ++first_edge[from + 1];
  });
  for (size_t node = 0; node < nodes.size(); ++node)
    first_edge[node + 1] += first_edge[node];
  std::vector<GraphEdge> edges(first_edge.back());
  // A cursor per node into its own range of edges.
  std::vector<uint32_t> next(first_edge.begin(), first_edge.end() - 1);
  for_each_edge([&](size_t segment, bool is_along, uint32_t from, uint32_t to, size_t road,
                    const LatLon& a, const LatLon& b) {
    const uint32_t id = next[from]++;
    edges[id] = {from, to, static_cast<uint32_t>(road), static_cast<float>(DistanceKm(a, b))};
    (is_along ? along : against)[segment] = id;
  });

  // Restrictions at the end point the two roads share; others cannot be placed and are left out.
  std::vector<Restriction> restrictions;
  // The nodes at a road's first and last points.
  const auto ends = [&](size_t road) {
    return std::pair{point_node[point_base[road]], point_node[point_base[road + 1] - 1]};
  };
  for (const TurnRestriction& restriction : world.turn_restrictions) {
    // Restrictions naming a road that does not exist or has no points are dropped.
    if (restriction.from_road < 0 || restriction.to_road < 0 ||
        static_cast<size_t>(restriction.from_road) >= road_count ||
        static_cast<size_t>(restriction.to_road) >= road_count ||
        world.roads[restriction.from_road].points.empty() ||
        world.roads[restriction.to_road].points.empty()) {
      continue;
    }
    const auto [from_first, from_last] = ends(restriction.from_road);
    const auto [to_first, to_last] = ends(restriction.to_road);
    // The from road's last end is tried before its first, and only one restriction is kept per
    // record.
    for (const uint32_t node : {from_last, from_first}) {
      if (node == to_first || node == to_last) {
        restrictions.push_back({static_cast<uint32_t>(restriction.from_road), node,
                                static_cast<uint32_t>(restriction.to_road),
                                restriction.only ? 1u : 0u});
        break;
      }
    }
  }
  // The order TurnAllowed's equal_range needs, and Read checks.
  std::sort(restrictions.begin(), restrictions.end(), [](const auto& a, const auto& b) {
    return std::tie(a.from_road, a.node) < std::tie(b.from_road, b.node);
  });

  // The points are not written here; a graph built on its own adds them.
  image.Add(kNodesTag, nodes);
  image.Add(kFirstEdgesTag, first_edge);
  image.Add(kEdgesTag, edges);
  image.Add(kPointBaseTag, point_base);
  image.Add(kAlongTag, along);
  image.Add(kAgainstTag, against);
  image.Add(kClassesTag, road_class);
  image.Add(kSpeedsTag, road_speed_kmh);
  image.Add(kSpeedRatiosTag, own_speed_ratio);
  image.Add(kRestrictionsTag, restrictions);
}

RoadGraph::RoadGraph(const World& world) {
  ImageWriter writer;
  Build(world, writer);
  std::vector<LatLon> points;
  for (const Road& road : world.roads)
    points.insert(points.end(), road.points.begin(), road.points.end());
  writer.Add(kOwnPointsTag, points);
  // The shared bytes outlive the spans Read takes into them.
  built_ = std::make_shared<const ImageBytes>(writer.Finish());
  const ImageReader image(std::as_bytes(std::span(*built_)));
  Read(image, image.Section<uint32_t>(kPointBaseTag), image.Section<LatLon>(kOwnPointsTag));
}

RoadGraph::RoadGraph(const ImageReader& image, std::span<const uint32_t> first_points,
                     std::span<const LatLon> points) {
  Read(image, first_points, points);
}

// The sections Build writes, less the point base, which the reading constructor takes from its
// caller.
void RoadGraph::Write(ImageWriter& image) const {
  image.Add(kNodesTag, node_points_);
  image.Add(kFirstEdgesTag, first_edge_);
  image.Add(kEdgesTag, edges_);
  image.Add(kAlongTag, along_);
  image.Add(kAgainstTag, against_);
  image.Add(kClassesTag, road_class_);
  image.Add(kSpeedsTag, road_speed_kmh_);
  image.Add(kSpeedRatiosTag, own_speed_ratio_);
  image.Add(kRestrictionsTag, restrictions_);
}

void RoadGraph::Read(const ImageReader& image, std::span<const uint32_t> point_base,
                     std::span<const LatLon> points) {
  // The road count is taken from the classes section and the other sections are checked against
  // it.
  road_class_ = image.Section<uint8_t>(kClassesTag);
  const size_t road_count = road_class_.size();
  if (point_base.size() != road_count + 1)
    image.Fail(kClassesTag, "the graph's roads are not the world's roads");
  point_base_ = point_base;
  for (size_t road = 0; road < road_count; ++road) {
    if (road_class_[road] < 1 || road_class_[road] > 9)
      image.Fail(kClassesTag, road, "a road class is not 1 to 9");
  }
  road_speed_kmh_ = image.Section<uint16_t>(kSpeedsTag, road_count);
  own_speed_ratio_ = image.Section<double>(kSpeedRatiosTag, 9);
  points_ = points;
  node_points_ = image.Section<uint32_t>(kNodesTag);
  for (size_t node = 0; node < node_points_.size(); ++node) {
    if (node_points_[node] >= points_.size())
      image.Fail(kNodesTag, node, "a node lies at a point that does not exist");
  }
  edges_ = image.Section<GraphEdge>(kEdgesTag);
  first_edge_ = image.Section<uint32_t>(kFirstEdgesTag, node_points_.size() + 1);
  image.CheckFirsts(kFirstEdgesTag, first_edge_, edges_.size(), 0);
  for (size_t edge = 0; edge < edges_.size(); ++edge) {
    const GraphEdge& record = edges_[edge];
    // Each edge must lie in the range of the node it leaves, as the counting sort placed it; the
    // negated test also rejects a NaN length.
    if (record.from >= node_points_.size() || record.to >= node_points_.size() ||
        record.road >= road_count || !(record.km >= 0) || edge < first_edge_[record.from] ||
        edge >= first_edge_[record.from + 1]) {
      image.Fail(kEdgesTag, edge, "an edge names a node or road that does not exist");
    }
  }
  image.CheckFirsts(kPointBaseTag, point_base_, point_base_.back(), 1);
  const size_t segment_count = point_base_.back() - road_count;
  along_ = image.Section<uint32_t>(kAlongTag, segment_count);
  against_ = image.Section<uint32_t>(kAgainstTag, segment_count);
  for (const uint32_t tag : {kAlongTag, kAgainstTag}) {
    const std::span<const uint32_t> ways = tag == kAlongTag ? along_ : against_;
    for (size_t segment = 0; segment < segment_count; ++segment) {
      // kNoEdge marks a segment with no edge that way.
      if (ways[segment] != kNoEdge && ways[segment] >= edges_.size())
        image.Fail(tag, segment, "a segment names an edge that does not exist");
    }
  }
  restrictions_ = image.Section<Restriction>(kRestrictionsTag);
  restricted_road_.assign(road_count, false);
  for (size_t index = 0; index < restrictions_.size(); ++index) {
    const Restriction& restriction = restrictions_[index];
    if (restriction.from_road >= road_count || restriction.node >= node_points_.size())
      image.Fail(kRestrictionsTag, index, "a turn restriction names a road that does not exist");
    if (index > 0 &&
        std::tie(restriction.from_road, restriction.node) <
            std::tie(restrictions_[index - 1].from_road, restrictions_[index - 1].node))
      image.Fail(kRestrictionsTag, index, "the turn restrictions are not in order");
    // Roads with no restriction are answered by TurnAllowed without a search.
    restricted_road_[restriction.from_road] = true;
  }
}

// A binary search for the last road whose first segment number is at most the id: with point_base
// {0, 3, 7}, segment 4 finds road 1, starting at 3 - 1 = 2, and returns {1, 2}.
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

// The turn is made at the node the first edge arrives at.
bool RoadGraph::TurnAllowed(uint32_t from_edge, uint32_t to_edge) const {
  const uint32_t from_road = edges_[from_edge].road;
  if (!restricted_road_[from_road])
    return true;
  const uint32_t node = edges_[from_edge].to;
  const uint32_t to_road = edges_[to_edge].road;
  const Restriction key{from_road, node, 0, 0};
  const auto [begin, end] = std::equal_range(
      restrictions_.begin(), restrictions_.end(), key, [](const auto& a, const auto& b) {
        return std::tie(a.from_road, a.node) < std::tie(b.from_road, b.node);
      });
  bool only_here = false;
  for (auto it = begin; it != end; ++it) {
    // A restriction naming this road decides: 'only' allows it, otherwise it is barred; with none,
    // any 'only' restriction here bars every other road, so an 'only' to road 9 allows 9 and bars
    // 10.
    if (it->to_road == to_road)
      return it->only != 0;
    only_here = only_here || it->only != 0;
  }
  return !only_here;
}

double RoadGraph::SpeedKmh(uint32_t road, const double class_speeds_kmh[9]) const {
  const int index = road_class_[road] - 1;
  // A road without its own speed drives at its class's speed; one with 80 km/h of its own drives
  // at 40 when the driver sets its class to half the default.
  if (road_speed_kmh_[road] == 0)
    return class_speeds_kmh[index];
  // A road's own speed follows the changes the driver makes to its class's speed.
  return road_speed_kmh_[road] * class_speeds_kmh[index] / kDefaultSpeedsKmh[index];
}

double RoadGraph::FastestKmh(const double class_speeds_kmh[9]) const {
  // Each class's ratio is the most any of its roads reaches against the class speed, so no road is
  // faster than this; classes no road has add 0.
  double fastest = 0;
  for (int index = 0; index < 9; ++index)
    fastest = std::max(fastest, class_speeds_kmh[index] * own_speed_ratio_[index]);
  return fastest;
}

}  // namespace engine
