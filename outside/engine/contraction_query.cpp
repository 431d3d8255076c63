// Queries on a contraction hierarchy: two searches that only ever go up the hierarchy, one from
// the edges leaving the start and one back from the edges reaching the end, meeting on the
// cheapest way; where nodes are left uncontracted, the two go on across that core (whose nodes
// keep their arcs to each other) as one search in both directions. For tables, the searches back
// from every end leave their costs in buckets at the nodes they reach (crossing the core
// entirely), and one search up from each start reads them. A search does not go up from a node
// that a more important node already reaches more cheaply (stall on demand).
#include <algorithm>
#include <limits>

#include "outside/engine/contraction_hierarchy.h"
#include "outside/engine/contraction_labels.h"

namespace engine {

namespace {

constexpr double kUnreached = std::numeric_limits<double>::infinity();
// No node: the parent of a label at a start (whose way is then the seed's edge rather than an
// arc from the parent), and what a search settles once nothing is left.
constexpr uint32_t kSeed = UINT32_MAX;

// Where a search starts: a hierarchy node, the cost of reaching it (or of going on from it to
// the end) and the graph edge driven part of the way.
struct Seed {
  uint32_t node;
  double cost;
  uint32_t edge;
};

std::vector<Seed> StartSeeds(const HierarchyView& hierarchy, const RouteCost& cost,
                             const RoadPoint& from) {
  std::vector<Seed> seeds;
  for (const auto& [edge, share] : Departures(cost.graph, from))
    seeds.push_back({hierarchy.edge_head_node[edge], share * cost.Of(edge), edge});
  return seeds;
}

// Every node of the junction the last edge leaves that may turn onto it.
std::vector<Seed> EndSeeds(const HierarchyView& hierarchy, const RouteCost& cost,
                           const RoadPoint& to) {
  std::vector<Seed> seeds;
  for (const auto& [edge, share] : Arrivals(cost.graph, to)) {
    const uint32_t junction = cost.graph.Edge(edge).from;
    for (uint32_t node = hierarchy.junction_first_node[junction];
         node < hierarchy.junction_first_node[junction + 1]; ++node) {
      if (cost.graph.TurnAllowed(hierarchy.node_entry_edge[node], edge))
        seeds.push_back({node, share * cost.Of(edge), edge});
    }
  }
  return seeds;
}

// A search up the hierarchy, forward from starts or backward from ends. Nodes of 'hold_rank' (the
// core's) are settled but not gone on from until Cross, which goes on across the core from them.
class UpwardSearch {
 public:
  UpwardSearch(const HierarchyView& hierarchy, bool forward, SearchLabels& labels,
               uint32_t hold_rank = UINT32_MAX)
      : hierarchy_(hierarchy),
        own_(forward ? HierarchyArc::kForward : HierarchyArc::kBackward),
        other_(forward ? HierarchyArc::kBackward : HierarchyArc::kForward),
        hold_rank_(hold_rank),
        labels_(labels) {}

  void Start(const std::vector<Seed>& seeds) {
    labels_.Begin();
    heap_.clear();
    held_.clear();
    for (const Seed& seed : seeds) {
      if (labels_.Lower(seed.node, seed.cost, kSeed, seed.edge))
        Push(seed.cost, seed.node);
    }
  }

  bool Empty() const { return heap_.empty(); }
  double Least() const { return heap_.front().first; }
  const SearchLabels& labels() const { return labels_; }

  // The next node settled, and whether a more important node reaches it more cheaply (then the
  // search does not go on from it); kSeed when none is left.
  uint32_t SettleNext(double* cost, bool* stalled) {
    while (!heap_.empty()) {
      std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
      const auto [distance, node] = heap_.back();
      heap_.pop_back();
      if (distance > labels_.CostOf(node))
        continue;
      *cost = distance;
      if (hierarchy_.rank[node] >= hold_rank_) {
        *stalled = false;
        held_.push_back(node);
        return node;
      }
      *stalled = Stalled(node, distance);
      if (!*stalled)
        Relax(node, distance, [](uint32_t, double) {});
      return node;
    }
    return kSeed;
  }

  // Goes on from the held nodes of the core: the search settles on across it from there.
  const std::vector<uint32_t>& Held() const { return held_; }
  void Cross() {
    heap_.clear();
    for (const uint32_t node : held_)
      Push(labels_.CostOf(node), node);
    held_.clear();
  }

  // Settles the next node across the core and goes on from it (no stall: the core's arcs lead
  // every way); 'lowered(node, cost)' hears of every node whose cost it lowers.
  template <typename Lowered>
  void CrossNext(Lowered&& lowered) {
    std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
    const auto [distance, node] = heap_.back();
    heap_.pop_back();
    if (distance <= labels_.CostOf(node))
      Relax(node, distance, lowered);
  }

 private:
  bool Stalled(uint32_t node, double distance) const {
    for (uint32_t i = hierarchy_.arc_first[node]; i < hierarchy_.arc_first[node + 1]; ++i) {
      const HierarchyArc& arc = hierarchy_.arcs[i];
      if ((arc.flags_and_middle & other_) && labels_.CostOf(arc.node) + arc.cost < distance)
        return true;
    }
    return false;
  }

  template <typename Lowered>
  void Relax(uint32_t node, double distance, Lowered&& lowered) {
    for (uint32_t i = hierarchy_.arc_first[node]; i < hierarchy_.arc_first[node + 1]; ++i) {
      const HierarchyArc& arc = hierarchy_.arcs[i];
      const double next = distance + arc.cost;
      if ((arc.flags_and_middle & own_) && labels_.Lower(arc.node, next, node, i)) {
        Push(next, arc.node);
        lowered(arc.node, next);
      }
    }
  }

  void Push(double cost, uint32_t node) {
    heap_.push_back({cost, node});
    std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
  }

  const HierarchyView& hierarchy_;
  const uint32_t own_;
  const uint32_t other_;
  const uint32_t hold_rank_;
  SearchLabels& labels_;
  std::vector<std::pair<double, uint32_t>> heap_;
  std::vector<uint32_t> held_;
};

// The cheapest way found so far between the two searches, and the node where they meet on it.
struct Meeting {
  double cost = kUnreached;
  uint32_t node = kSeed;

  void Offer(uint32_t at, double through) {
    if (through < cost) {
      cost = through;
      node = at;
    }
  }
};

SearchLabels& ThreadLabels(bool forward) {
  thread_local SearchLabels forward_labels, backward_labels;
  return forward ? forward_labels : backward_labels;
}

// Turns arcs of the hierarchy back into the graph edges they stand for.
class Unpacker {
 public:
  Unpacker(const HierarchyView& hierarchy, const RouteCost& cost)
      : hierarchy_(hierarchy), cost_(cost) {}

  // Appends the edges of the arc stored at index 'arc', driven from 'from' to 'to'.
  void Append(uint32_t from, uint32_t to, uint32_t arc, std::vector<uint32_t>* edges) const {
    struct Stretch {
      uint32_t from, to, arc;
    };
    std::vector<Stretch> pending{{from, to, arc}};
    while (!pending.empty()) {
      const Stretch stretch = pending.back();
      pending.pop_back();
      const HierarchyArc& found = hierarchy_.arcs[stretch.arc];
      if (found.middle() == HierarchyArc::kNoMiddle) {
        edges->push_back(EdgeBetween(stretch.from, stretch.to));
        continue;
      }
      // The middle node lies below both ends: both halves are stored with it.
      const uint32_t middle = found.middle();
      pending.push_back({middle, stretch.to, ArcAt(middle, stretch.to, HierarchyArc::kForward)});
      pending.push_back(
          {stretch.from, middle, ArcAt(middle, stretch.from, HierarchyArc::kBackward)});
    }
  }

 private:
  uint32_t ArcAt(uint32_t node, uint32_t other, uint32_t direction) const {
    for (uint32_t i = hierarchy_.arc_first[node]; i < hierarchy_.arc_first[node + 1]; ++i) {
      const HierarchyArc& arc = hierarchy_.arcs[i];
      if (arc.node == other && (arc.flags_and_middle & direction))
        return i;
    }
    return hierarchy_.arc_first[node];  // unreachable in a hierarchy this code prepared
  }

  // The cheapest graph edge from one hierarchy node to another.
  uint32_t EdgeBetween(uint32_t from, uint32_t to) const {
    const auto& first = hierarchy_.junction_first_node;
    const auto junction = static_cast<uint32_t>(std::upper_bound(first.begin(), first.end(), from) -
                                                first.begin() - 1);
    const RoadGraph& graph = cost_.graph;
    uint32_t best = kNoEdge;
    for (uint32_t edge = graph.FirstEdge(junction); edge < graph.FirstEdge(junction + 1); ++edge) {
      if (hierarchy_.edge_head_node[edge] == to &&
          graph.TurnAllowed(hierarchy_.node_entry_edge[from], edge) &&
          (best == kNoEdge || cost_.Of(edge) < cost_.Of(best)))
        best = edge;
    }
    return best;
  }

  const HierarchyView& hierarchy_;
  const RouteCost& cost_;
};

}  // namespace

std::optional<Leg> HierarchyLeg(const ContractionHierarchy& prepared, const RouteCost& cost,
                                const RoadPoint& from, const RoadPoint& to) {
  const HierarchyView& hierarchy = prepared.view();
  UpwardSearch forward(hierarchy, true, ThreadLabels(true), prepared.CoreRank());
  UpwardSearch backward(hierarchy, false, ThreadLabels(false), prepared.CoreRank());
  forward.Start(StartSeeds(hierarchy, cost, from));
  backward.Start(EndSeeds(hierarchy, cost, to));
  Meeting best;
  // Up to the core: each search settles every node it reaches for less than the best way found.
  for (;;) {
    const bool forward_on = !forward.Empty() && forward.Least() < best.cost;
    const bool backward_on = !backward.Empty() && backward.Least() < best.cost;
    if (!forward_on && !backward_on)
      break;
    const bool go_forward = forward_on && (!backward_on || forward.Least() <= backward.Least());
    UpwardSearch& search = go_forward ? forward : backward;
    const UpwardSearch& other = go_forward ? backward : forward;
    double reached = 0;
    bool stalled = false;
    const uint32_t node = search.SettleNext(&reached, &stalled);
    if (node != kSeed)
      best.Offer(node, reached + other.labels().CostOf(node));
  }
  // Across the core, from the nodes both reached: the two searches need not settle a common node
  // of the cheapest way, so a meeting is looked for wherever either lowers a cost, and they stop
  // once no way through the nodes they have still to settle can be cheaper than the best found.
  for (const UpwardSearch* search : {&forward, &backward}) {
    for (const uint32_t node : search->Held())
      best.Offer(node, forward.labels().CostOf(node) + backward.labels().CostOf(node));
  }
  forward.Cross();
  backward.Cross();
  while (!forward.Empty() && !backward.Empty() && forward.Least() + backward.Least() < best.cost) {
    const bool go_forward = forward.Least() <= backward.Least();
    UpwardSearch& search = go_forward ? forward : backward;
    const SearchLabels& other = (go_forward ? backward : forward).labels();
    search.CrossNext(
        [&](uint32_t node, double reached) { best.Offer(node, reached + other.CostOf(node)); });
  }

  const DirectWay direct = DirectBetween(cost, from, to);
  if (direct.edge != kNoEdge && direct.cost <= best.cost)
    return LegAlong(cost, from, to, {}, direct.edge);
  const uint32_t meeting = best.node;
  if (meeting == kSeed)
    return std::nullopt;

  const Unpacker unpacker(hierarchy, cost);
  const SearchLabels& up = forward.labels();
  std::vector<uint32_t> climb;  // the nodes from the start up to the meeting, top first
  uint32_t node = meeting;
  for (; up.ParentOf(node) != kSeed; node = up.ParentOf(node))
    climb.push_back(node);
  std::vector<uint32_t> edges{up.ViaOf(node)};
  for (auto it = climb.rbegin(); it != climb.rend(); ++it)
    unpacker.Append(up.ParentOf(*it), *it, up.ViaOf(*it), &edges);
  const SearchLabels& down = backward.labels();
  for (node = meeting; down.ParentOf(node) != kSeed; node = down.ParentOf(node))
    unpacker.Append(node, down.ParentOf(node), down.ViaOf(node), &edges);
  return LegAlong(cost, from, to, edges, down.ViaOf(node));
}

std::vector<std::vector<double>> HierarchyCosts(const ContractionHierarchy& prepared,
                                                const RouteCost& cost,
                                                const std::vector<RoadPoint>& from,
                                                const std::vector<RoadPoint>& to) {
  const HierarchyView& hierarchy = prepared.view();
  struct Bucket {
    uint32_t node;
    uint32_t end;
    double cost;
  };
  std::vector<Bucket> buckets;
  UpwardSearch backward(hierarchy, false, ThreadLabels(false));
  for (size_t end = 0; end < to.size(); ++end) {
    backward.Start(EndSeeds(hierarchy, cost, to[end]));
    double reached = 0;
    bool stalled = false;
    for (uint32_t node; (node = backward.SettleNext(&reached, &stalled)) != kSeed;) {
      if (!stalled)
        buckets.push_back({node, static_cast<uint32_t>(end), reached});
    }
  }
  std::sort(buckets.begin(), buckets.end(),
            [](const Bucket& a, const Bucket& b) { return a.node < b.node; });

  std::vector<std::vector<double>> table(from.size(), std::vector<double>(to.size(), kUnreached));
  UpwardSearch forward(hierarchy, true, ThreadLabels(true));
  for (size_t start = 0; start < from.size(); ++start) {
    std::vector<double>& row = table[start];
    forward.Start(StartSeeds(hierarchy, cost, from[start]));
    double reached = 0;
    bool stalled = false;
    for (uint32_t node; (node = forward.SettleNext(&reached, &stalled)) != kSeed;) {
      if (stalled)
        continue;
      const auto first = std::partition_point(buckets.begin(), buckets.end(),
                                              [node](const Bucket& b) { return b.node < node; });
      for (auto it = first; it != buckets.end() && it->node == node; ++it)
        row[it->end] = std::min(row[it->end], reached + it->cost);
    }
    for (size_t end = 0; end < to.size(); ++end)
      row[end] = std::min(row[end], DirectBetween(cost, from[start], to[end]).cost);
  }
  return table;
}

}  // namespace engine
