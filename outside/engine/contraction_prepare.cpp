// Preparing a contraction hierarchy: junctions split by the turns their entering roads may take,
// then nodes contracted one by one, least important first, with a shortcut wherever a bounded
// search finds no way around the node.
#include <algorithm>
#include <limits>
#include <queue>

#include "outside/engine/contraction_hierarchy.h"

namespace engine {

namespace {

constexpr double kUnreached = std::numeric_limits<double>::infinity();
constexpr uint32_t kNone = UINT32_MAX;
// How far a search for a way around a node looks before it gives up and keeps the shortcut:
// while contracting, and (cheaper) while only estimating how many shortcuts a node would need.
// Searches that give up too early keep shortcuts that a way around makes needless, and on a grid
// of uniform blocks those pile up among the last nodes until they are densely joined: with these
// limits the million-record grid contracts to the end, with a fifth fewer arcs than with 100
// and 20.
constexpr size_t kWitnessSettleLimit = 500;
constexpr size_t kEstimateSettleLimit = 50;
// Nodes with more pairs of arcs in and out than this are estimated without searching.
constexpr size_t kEstimateSearchLimit = 100;

// Fills the junction split: one hierarchy node per group of edges entering a junction that may
// turn onto the same edges leaving it.
void SplitJunctions(const RoadGraph& graph, HierarchyArrays* arrays) {
  const size_t node_count = graph.NodeCount();
  const size_t edge_count = graph.EdgeCount();
  std::vector<uint32_t> first_entering(node_count + 1, 0);
  for (uint32_t edge = 0; edge < edge_count; ++edge)
    ++first_entering[graph.Edge(edge).to + 1];
  for (size_t node = 0; node < node_count; ++node)
    first_entering[node + 1] += first_entering[node];
  std::vector<uint32_t> entering(edge_count);
  {
    std::vector<uint32_t> next(first_entering.begin(), first_entering.end() - 1);
    for (uint32_t edge = 0; edge < edge_count; ++edge)
      entering[next[graph.Edge(edge).to]++] = edge;
  }

  arrays->junction_first_node.assign(node_count + 1, 0);
  arrays->edge_head_node.assign(edge_count, kNone);
  arrays->node_entry_edge.clear();
  std::vector<uint8_t> turns, group_turns;
  std::vector<uint32_t> group_node;
  for (uint32_t junction = 0; junction < node_count; ++junction) {
    arrays->junction_first_node[junction] = static_cast<uint32_t>(arrays->node_entry_edge.size());
    const uint32_t first_out = graph.FirstEdge(junction);
    const size_t out_count = graph.FirstEdge(junction + 1) - first_out;
    group_turns.clear();
    group_node.clear();
    for (uint32_t i = first_entering[junction]; i < first_entering[junction + 1]; ++i) {
      const uint32_t edge = entering[i];
      turns.resize(out_count);
      for (size_t out = 0; out < out_count; ++out)
        turns[out] = graph.TurnAllowed(edge, first_out + static_cast<uint32_t>(out));
      size_t group = 0;
      while (group < group_node.size() &&
             !std::equal(turns.begin(), turns.end(), group_turns.begin() + group * out_count))
        ++group;
      if (group == group_node.size()) {
        group_node.push_back(static_cast<uint32_t>(arrays->node_entry_edge.size()));
        arrays->node_entry_edge.push_back(edge);
        group_turns.insert(group_turns.end(), turns.begin(), turns.end());
      }
      arrays->edge_head_node[edge] = group_node[group];
    }
  }
  arrays->junction_first_node[node_count] = static_cast<uint32_t>(arrays->node_entry_edge.size());
}

struct WorkArc {
  uint32_t node;
  uint32_t middle;
  double cost;
  uint32_t hops;  // graph edges it stands for
};

class Contraction {
 public:
  Contraction(const RouteCost& cost, const HierarchyArrays& split, double core_degree)
      : core_degree_(core_degree),
        out_(split.node_entry_edge.size()),
        in_(split.node_entry_edge.size()),
        up_(split.node_entry_edge.size()),
        contracted_(split.node_entry_edge.size(), 0),
        depth_(split.node_entry_edge.size(), 0),
        priority_(split.node_entry_edge.size(), 0),
        search_(split.node_entry_edge.size()) {
    const RoadGraph& graph = cost.graph;
    for (uint32_t junction = 0; junction < graph.NodeCount(); ++junction) {
      for (uint32_t node = split.junction_first_node[junction];
           node < split.junction_first_node[junction + 1]; ++node) {
        for (uint32_t edge = graph.FirstEdge(junction); edge < graph.FirstEdge(junction + 1);
             ++edge) {
          if (graph.TurnAllowed(split.node_entry_edge[node], edge))
            AddArc(node, split.edge_head_node[edge], HierarchyArc::kNoMiddle, cost.Of(edge), 1);
        }
      }
    }
  }

  // Contracts the nodes until the ones left are the core; the arcs up from each node (of a core
  // node, its arcs to the others of the core), as CSR arrays, and the order of the nodes, the
  // core's all last and of one rank.
  void Run(std::vector<uint32_t>* arc_first, std::vector<HierarchyArc>* arcs,
           std::vector<uint32_t>* rank) {
    rank->assign(out_.size(), 0);
    uint32_t next_rank = 0;
    size_t left = out_.size();
    using Entry = std::pair<double, uint32_t>;  // priority, node
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    for (uint32_t node = 0; node < out_.size(); ++node) {
      priority_[node] = Priority(node);
      queue.push({priority_[node], node});
    }
    while (!queue.empty()) {
      const auto [priority, node] = queue.top();
      queue.pop();
      if (contracted_[node] || priority != priority_[node])
        continue;
      if (static_cast<double>(live_arcs_) > core_degree_ * static_cast<double>(left))
        break;
      // Priorities go stale as the graph changes around a node: look again before contracting.
      priority_[node] = Priority(node);
      if (!queue.empty() && priority_[node] > queue.top().first) {
        queue.push({priority_[node], node});
        continue;
      }
      Contract(node);
      (*rank)[node] = next_rank++;
      --left;
      for (const uint32_t neighbour : neighbours_) {
        priority_[neighbour] = Priority(neighbour);
        queue.push({priority_[neighbour], neighbour});
      }
    }
    PruneCore();
    for (uint32_t node = 0; node < out_.size(); ++node) {
      if (!contracted_[node]) {
        StoreArcs(node);
        (*rank)[node] = next_rank;
      }
    }
    arc_first->assign(up_.size() + 1, 0);
    for (size_t node = 0; node < up_.size(); ++node)
      (*arc_first)[node + 1] = (*arc_first)[node] + static_cast<uint32_t>(up_[node].size());
    arcs->clear();
    arcs->reserve(arc_first->back());
    for (std::vector<HierarchyArc>& node_arcs : up_) {
      arcs->insert(arcs->end(), node_arcs.begin(), node_arcs.end());
      std::vector<HierarchyArc>().swap(node_arcs);
    }
  }

 private:
  // Adds an arc, or lowers the cost of the one already there.
  void AddArc(uint32_t from, uint32_t to, uint32_t middle, double cost, uint32_t hops) {
    const auto same_to = [to](const WorkArc& arc) { return arc.node == to; };
    const auto found = std::find_if(out_[from].begin(), out_[from].end(), same_to);
    if (found == out_[from].end()) {
      ++live_arcs_;
      out_[from].push_back({to, middle, cost, hops});
      in_[to].push_back({from, middle, cost, hops});
      return;
    }
    if (cost >= found->cost)
      return;
    *found = {to, middle, cost, hops};
    const auto same_from = [from](const WorkArc& arc) { return arc.node == from; };
    *std::find_if(in_[to].begin(), in_[to].end(), same_from) = {from, middle, cost, hops};
  }

  // The shortcuts that contracting a node needs, and the graph edges they stand for: counted, or
  // added.
  std::pair<size_t, size_t> Shortcuts(uint32_t node, bool add) {
    if (!add && in_[node].size() * out_[node].size() > kEstimateSearchLimit) {
      // Among the last, densely joined nodes searching costs more than it tells: count every pair.
      size_t in_hops = 0, out_hops = 0;
      for (const WorkArc& arc : in_[node])
        in_hops += arc.hops;
      for (const WorkArc& arc : out_[node])
        out_hops += arc.hops;
      return {in_[node].size() * out_[node].size(),
              in_hops * out_[node].size() + out_hops * in_[node].size()};
    }
    size_t count = 0, hops = 0;
    for (size_t i = 0; i < in_[node].size(); ++i) {
      const WorkArc into = in_[node][i];
      SearchAround(into.node, node, into.cost, true,
                   add ? kWitnessSettleLimit : kEstimateSettleLimit, out_[node]);
      for (size_t j = 0; j < out_[node].size(); ++j) {
        const WorkArc onward = out_[node][j];
        const double through = into.cost + onward.cost;
        if (onward.node == into.node || DistanceTo(onward.node) <= through)
          continue;
        ++count;
        hops += into.hops + onward.hops;
        if (add)
          AddArc(into.node, onward.node, node, through, into.hops + onward.hops);
      }
    }
    return {count, hops};
  }

  // Nodes are contracted level by level (a node's level is one above its highest contracted
  // neighbour's), and within a level those first whose shortcuts replace the most: this spreads
  // the contraction evenly over the graph, which keeps the upper levels sparse.
  double Priority(uint32_t node) {
    const auto [shortcuts, shortcut_hops] = Shortcuts(node, false);
    size_t removed = 0, removed_hops = 0;
    for (const auto* arcs : {&in_[node], &out_[node]}) {
      for (const WorkArc& arc : *arcs) {
        ++removed;
        removed_hops += arc.hops;
      }
    }
    if (removed == 0)
      return depth_[node];
    return depth_[node] + static_cast<double>(shortcuts) / static_cast<double>(removed) +
           static_cast<double>(shortcut_hops) / static_cast<double>(removed_hops);
  }

  // Keeps a node's arcs to the nodes left as its arcs up, one arc for both directions where the
  // same way leads there and back.
  void StoreArcs(uint32_t node) {
    std::vector<HierarchyArc>& up = up_[node];
    for (const WorkArc& arc : out_[node])
      up.push_back({arc.cost, arc.node, HierarchyArc::kForward | arc.middle});
    for (const WorkArc& arc : in_[node]) {
      const auto same = std::find_if(up.begin(), up.end(), [&arc](const HierarchyArc& known) {
        return known.node == arc.node && known.cost == arc.cost && known.middle() == arc.middle;
      });
      if (same != up.end())
        same->flags_and_middle |= HierarchyArc::kBackward;
      else
        up.push_back({arc.cost, arc.node, HierarchyArc::kBackward | arc.middle});
    }
  }

  // Drops the arcs between nodes left that a cheaper way among them replaces: such an arc lies on
  // no cheapest way, and a route's search across the core goes over every arc the core keeps.
  void PruneCore() {
    for (uint32_t node = 0; node < out_.size(); ++node) {
      if (contracted_[node] || out_[node].empty())
        continue;
      SearchAround(node, kNone, 0, false, std::numeric_limits<size_t>::max(), out_[node]);
      std::erase_if(out_[node], [&](const WorkArc& arc) {
        if (!(DistanceTo(arc.node) < arc.cost))
          return false;
        std::erase_if(in_[arc.node], [node](const WorkArc& back) { return back.node == node; });
        --live_arcs_;
        return true;
      });
    }
  }

  void Contract(uint32_t node) {
    Shortcuts(node, true);
    StoreArcs(node);
    live_arcs_ -= std::min(live_arcs_, out_[node].size() + in_[node].size());
    neighbours_.clear();
    for (const WorkArc& arc : out_[node]) {
      std::erase_if(in_[arc.node], [node](const WorkArc& back) { return back.node == node; });
      neighbours_.push_back(arc.node);
    }
    for (const WorkArc& arc : in_[node]) {
      std::erase_if(out_[arc.node], [node](const WorkArc& back) { return back.node == node; });
      neighbours_.push_back(arc.node);
    }
    std::sort(neighbours_.begin(), neighbours_.end());
    neighbours_.erase(std::unique(neighbours_.begin(), neighbours_.end()), neighbours_.end());
    for (const uint32_t neighbour : neighbours_) {
      depth_[neighbour] = std::max(depth_[neighbour], depth_[node] + 1);
    }
    contracted_[node] = 1;
    std::vector<WorkArc>().swap(out_[node]);
    std::vector<WorkArc>().swap(in_[node]);
  }

  // A bounded search from 'source' among the nodes left, not through 'avoid', for a way to each
  // target that costs less than 'into' and the target's arc (or as much, where 'ties' count):
  // it ends once each target has one, or is settled or out of reach without one.
  void SearchAround(uint32_t source, uint32_t avoid, double into, bool ties, size_t settle_limit,
                    const std::vector<WorkArc>& targets) {
    if (++current_ == 0) {
      std::fill(search_.begin(), search_.end(), SearchState{});
      current_ = 1;
    }
    size_t targets_left = 0;
    double bound = 0;
    for (const WorkArc& target : targets) {
      if (target.node != source) {
        SearchState& state = search_[target.node];
        state.target_stamp = current_;
        state.target_cost = into + target.cost;
        bound = std::max(bound, state.target_cost);
        ++targets_left;
      }
    }
    const auto finish_if_target = [&](SearchState& state) {
      if (state.target_stamp == current_) {
        state.target_stamp = 0;
        --targets_left;
      }
    };
    heap_.clear();
    SetDistance(source, 0);
    heap_.push_back({0, source});
    size_t settled = 0;
    while (!heap_.empty() && targets_left > 0) {
      std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
      const auto [distance, node] = heap_.back();
      heap_.pop_back();
      if (distance > DistanceTo(node))
        continue;
      if (distance > bound || ++settled > settle_limit)
        break;
      finish_if_target(search_[node]);
      for (const WorkArc& arc : out_[node]) {
        const double next = distance + arc.cost;
        if (arc.node != avoid && next < DistanceTo(arc.node)) {
          SetDistance(arc.node, next);
          SearchState& state = search_[arc.node];
          if (next < state.target_cost || (ties && next == state.target_cost))
            finish_if_target(state);
          heap_.push_back({next, arc.node});
          std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
        }
      }
    }
  }

  double DistanceTo(uint32_t node) const {
    return search_[node].stamp == current_ ? search_[node].distance : kUnreached;
  }
  void SetDistance(uint32_t node, double distance) {
    search_[node].stamp = current_;
    search_[node].distance = distance;
  }

  // Contraction stops, and the nodes left are the core, once they have more arcs than this on
  // average: among such densely joined nodes each contraction adds more than it removes.
  const double core_degree_;
  size_t live_arcs_ = 0;                   // among the nodes left
  std::vector<std::vector<WorkArc>> out_;  // of the nodes left, to nodes left
  std::vector<std::vector<WorkArc>> in_;
  std::vector<std::vector<HierarchyArc>> up_;  // of contracted nodes
  std::vector<uint8_t> contracted_;
  std::vector<int32_t> depth_;
  std::vector<double> priority_;
  std::vector<uint32_t> neighbours_;
  // A witness search's distances, valid where stamped with the current search, and its targets;
  // side by side, as the search reads them together.
  struct SearchState {
    double distance = kUnreached;
    uint32_t stamp = 0;
    uint32_t target_stamp = 0;
    double target_cost = 0;
  };
  std::vector<SearchState> search_;
  uint32_t current_ = 0;
  std::vector<std::pair<double, uint32_t>> heap_;
};

}  // namespace

HierarchyArrays PrepareHierarchy(const RouteCost& cost, const HierarchyLimits& limits) {
  HierarchyArrays arrays;
  arrays.metric = HierarchyMetric::Of(cost);
  SplitJunctions(cost.graph, &arrays);
  Contraction contraction(cost, arrays, limits.core_degree);
  contraction.Run(&arrays.arc_first, &arrays.arcs, &arrays.rank);
  return arrays;
}

}  // namespace engine
