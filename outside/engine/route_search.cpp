/*
 * Finds the cheapest ways over a road graph whose search states are directed edges, so that
 * TurnAllowed can refuse a turn from one edge onto the next. A Search starts from the partly
 * driven edges leaving a road point and ends on the partly driven edges reaching each target. It
 * runs goal-directed toward one target, or plainly toward many, keeping its labels in a per-thread
 * Workspace. CheapestLeg reads the parent chain back from that workspace and hands it to LegAlong,
 * which turns the edges into pieces with distance and driving time. TravelTimeTable runs one
 * many-target search per point.
 */
#include "outside/engine/route_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <queue>
#include <unordered_map>

#include "outside/engine/route_plan.h"

namespace engine {

namespace {

constexpr double kUnreached = std::numeric_limits<double>::infinity();
// Kilometres per degree on a sphere of radius 6378.15 km, about 111.3.
constexpr double kKmPerDegree = 6378.15 * std::numbers::pi / 180;

// Where a search may end: the last edge, entered at its start, is driven 'fraction' of the way.
struct Ending {
  size_t target = 0;
  uint32_t edge = kNoEdge;
  double fraction = 0;
};

struct Best {
  double cost = kUnreached;
  uint32_t state = kNoEdge;  // the edge arrived by before the last edge; kNoEdge: from the start
  uint32_t edge = kNoEdge;   // the last edge, driven part of the way
};

// Per thread, the labels of the states of the last search, reset by a stamp rather than cleared.
struct Workspace {
  std::vector<double> cost;
  std::vector<uint32_t> parent;
  std::vector<uint32_t> stamp;
  uint32_t current = 0;

  void Begin(size_t states) {
    // Bumping the stamp replaces clearing the arrays, so each search starts in constant time. The
    // arrays are refilled only when they hold fewer states than needed or the stamp would wrap;
    // current then restarts at 1 over all-zero stamps.
    if (stamp.size() < states || current == UINT32_MAX) {
      cost.assign(states, kUnreached);
      parent.assign(states, kNoEdge);
      stamp.assign(states, 0);
      current = 0;
    }
    ++current;
  }
  // A label set by an earlier search carries an old stamp and reads as unreached.
  double CostOf(uint32_t state) const { return stamp[state] == current ? cost[state] : kUnreached; }
  void Set(uint32_t state, double value, uint32_t from) {
    stamp[state] = current;
    cost[state] = value;
    parent[state] = from;
  }
};

// CheapestLeg reads parents from this workspace after Run, so no other search may run on the same
// thread in between.
Workspace& TheWorkspace() {
  thread_local Workspace workspace;
  return workspace;
}

class Search {
 public:
  Search(const RouteCost& cost, const RoadPoint& from, const std::vector<RoadPoint>& to)
      : cost_(cost), graph_(cost.graph), from_(from), to_(to), best_(to.size()) {
    // Endings are filed under the node their arrival edge starts from, so settling an edge that
    // reaches that node can finish there.
    for (size_t target = 0; target < to.size(); ++target) {
      for (const auto& [edge, fraction] : Arrivals(graph_, to[target]))
        endings_.emplace(graph_.Edge(edge).from, Ending{target, edge, fraction});
    }
  }

  void Run() {
    Workspace& work = TheWorkspace();
    work.Begin(graph_.EdgeCount());
    for (size_t target = 0; target < to_.size(); ++target) {
      // A target on the start's own segment can be reached without passing any node. Its cost
      // already bounds the search.
      const DirectWay direct = DirectBetween(cost_, from_, to_[target]);
      Offer(target, direct.cost, kNoEdge, direct.edge);
    }
    using Entry = std::pair<double, uint32_t>;  // estimate, state
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    // A seed label costs only the share of the edge still ahead of the point, for example 0.7 of
    // an along edge at t = 0.3. Parent kNoEdge marks the start.
    for (const auto& [edge, share] : Departures(graph_, from_)) {
      const double cost = share * cost_.Of(edge);
      if (cost < work.CostOf(edge)) {
        work.Set(edge, cost, kNoEdge);
        queue.push({cost + Estimate(graph_.Edge(edge).to), edge});
      }
    }
    while (!queue.empty()) {
      const auto [estimate, state] = queue.top();
      queue.pop();
      const double cost = work.CostOf(state);
      // The queue keeps outdated entries. An entry whose estimate exceeds the state's current
      // label plus estimate was superseded and is skipped.
      if (estimate > cost + Estimate(graph_.Edge(state).to))
        continue;  // bettered since it was queued
      // Bound stays infinite until every target has a cost, because unreached targets hold
      // infinity. Once all have one, an estimate that never overstates means no queued state can
      // improve any target.
      if (estimate >= Bound())
        break;  // nothing left in the queue can be cheaper than what was found
      Settle(state, cost, queue);
    }
  }

  const std::vector<Best>& best() const { return best_; }

 private:
  template <typename Queue>
  void Settle(uint32_t state, double cost, Queue& queue) {
    Workspace& work = TheWorkspace();
    const uint32_t node = graph_.Edge(state).to;
    const auto [first, last] = endings_.equal_range(node);
    for (auto it = first; it != last; ++it) {
      // The turn from the settled edge onto the final partial edge must be allowed as well.
      if (graph_.TurnAllowed(state, it->second.edge)) {
        Offer(it->second.target, cost + it->second.fraction * cost_.Of(it->second.edge), state,
              it->second.edge);
      }
    }
    // The edges leaving a node are numbered contiguously from FirstEdge(node) up to FirstEdge(node
    // + 1).
    for (uint32_t edge = graph_.FirstEdge(node); edge < graph_.FirstEdge(node + 1); ++edge) {
      if (!graph_.TurnAllowed(state, edge))
        continue;
      const double next = cost + cost_.Of(edge);
      if (next < work.CostOf(edge)) {
        work.Set(edge, next, state);
        queue.push({next + Estimate(graph_.Edge(edge).to), edge});
      }
    }
  }

  void Offer(size_t target, double cost, uint32_t state, uint32_t edge) {
    if (cost < best_[target].cost)
      best_[target] = {cost, state, edge};
  }

  // What is left to find: nothing better than the worst of the best found, once all are found.
  double Bound() const {
    double bound = 0;
    for (const Best& best : best_)
      bound = std::max(bound, best.cost);
    return bound;
  }

  // Goal-directed toward a single target; plain for many.
  double Estimate(uint32_t node) const {
    // With several targets no single direction helps, so the estimate is zero and the search
    // becomes plain Dijkstra.
    if (to_.size() != 1)
      return 0;
    const LatLon& a = graph_.Node(node);
    const LatLon& b = to_.front().position;
    const double east = (a.longitude - b.longitude) *
                        std::cos((a.latitude + b.latitude) / 2 * std::numbers::pi / 180);
    // A little short of the way on the sphere, so that the estimate never exceeds it.
    const double km = 0.995 * kKmPerDegree * std::hypot(east, a.latitude - b.latitude);
    // LeastFor converts the distance into the least possible cost at the fastest speed, so the
    // estimate stays a lower bound under every preference.
    return cost_.LeastFor(km);
  }

  const RouteCost& cost_;
  const RoadGraph& graph_;
  const RoadPoint& from_;
  const std::vector<RoadPoint>& to_;
  std::unordered_multimap<uint32_t, Ending> endings_;  // by the node their edge leaves
  std::vector<Best> best_;
};

}  // namespace

std::vector<PartialEdge> Departures(const RoadGraph& graph, const RoadPoint& point) {
  std::vector<PartialEdge> edges;
  // Driving along from fraction t covers 1 - t of the segment; driving against covers t. An edge
  // is skipped when the graph has none in that direction.
  if (const uint32_t along = graph.Along(point.road, point.segment); along != kNoEdge)
    edges.push_back({along, 1 - point.t});
  if (const uint32_t against = graph.Against(point.road, point.segment); against != kNoEdge)
    edges.push_back({against, point.t});
  return edges;
}

std::vector<PartialEdge> Arrivals(const RoadGraph& graph, const RoadPoint& point) {
  std::vector<PartialEdge> edges;
  // Arrivals mirror departures: along reaches the point after t of the segment, against after 1 -
  // t.
  if (const uint32_t along = graph.Along(point.road, point.segment); along != kNoEdge)
    edges.push_back({along, point.t});
  if (const uint32_t against = graph.Against(point.road, point.segment); against != kNoEdge)
    edges.push_back({against, 1 - point.t});
  return edges;
}

DirectWay DirectBetween(const RouteCost& cost, const RoadPoint& from, const RoadPoint& to) {
  DirectWay best;
  // Only a target on the same segment can be reached directly; otherwise the default DirectWay is
  // returned.
  if (to.road != from.road || to.segment != from.segment)
    return best;
  for (const auto& [edge, share] : Departures(cost.graph, from)) {
    const bool along = edge == cost.graph.Along(to.road, to.segment);
    const double driven = std::fabs(to.t - from.t) * cost.Of(edge);
    // The edge must point toward the target: along needs to.t at or after from.t, against the
    // reverse.
    if ((along ? to.t >= from.t : to.t <= from.t) && driven < best.cost)
      best = {edge, driven};
  }
  return best;
}

Leg LegAlong(const RouteCost& cost, const RoadPoint& from, const RoadPoint& to,
             const std::vector<uint32_t>& edges, uint32_t last) {
  const RoadGraph& graph = cost.graph;
  const auto piece_of = [&](uint32_t edge, const LatLon& start, const LatLon& end, double share) {
    const GraphEdge& e = graph.Edge(edge);
    return LegPiece{e.road, start, end, share * e.km, share * cost.Hours(edge)};
  };
  Leg leg;
  const bool last_along = last == graph.Along(to.road, to.segment);
  // No whole edges lie between the points, so the leg stays on one segment and is a single piece.
  if (edges.empty()) {
    const double share = std::fabs(to.t - from.t);
    leg.cost = share * cost.Of(last);
    leg.pieces.push_back(piece_of(last, from.position, to.position, share));
  } else {
    const bool along = edges.front() == graph.Along(from.road, from.segment);
    // The first piece covers only what lies ahead of the start point, as Departures measures it.
    const double first_share = along ? 1 - from.t : from.t;
    leg.cost = first_share * cost.Of(edges.front());
    leg.pieces.push_back(piece_of(edges.front(), from.position,
                                  graph.Node(graph.Edge(edges.front()).to), first_share));
    for (size_t i = 1; i < edges.size(); ++i) {
      const GraphEdge& edge = graph.Edge(edges[i]);
      leg.cost += cost.Of(edges[i]);
      leg.pieces.push_back(piece_of(edges[i], graph.Node(edge.from), graph.Node(edge.to), 1));
    }
    // The last piece covers only what lies before the end point, as Arrivals measures it.
    const double last_share = last_along ? to.t : 1 - to.t;
    leg.cost += last_share * cost.Of(last);
    leg.pieces.push_back(
        piece_of(last, graph.Node(graph.Edge(last).from), to.position, last_share));
  }
  // Drops pieces of no length, as when a point sits exactly on a node. !(km > 0) also drops NaN.
  std::erase_if(leg.pieces, [](const LegPiece& piece) { return !(piece.km > 0); });
  return leg;
}

double RouteCost::Hours(uint32_t edge) const {
  const GraphEdge& e = graph.Edge(edge);
  return e.km / graph.SpeedKmh(e.road, class_speeds_kmh);
}

double RouteCost::Of(uint32_t edge) const {
  switch (preference) {
    case kPreferShortest:
      return graph.Edge(edge).km;
    case kPreferMainRoads:
      // Under the main-roads preference, roads of class 5 and above count double, which steers the
      // search toward the lower classes.
      return graph.RoadClass(graph.Edge(edge).road) >= 5 ? 2 * Hours(edge) : Hours(edge);
    default:
      return Hours(edge);
  }
}

double RouteCost::LeastFor(double km) const {
  if (preference == kPreferShortest)
    return km;
  const double fastest = graph.FastestKmh(class_speeds_kmh);
  return fastest > 0 ? km / fastest : 0;  // no roads, no speed
}

std::optional<Leg> CheapestLeg(const RouteCost& cost, const RoadPoint& from, const RoadPoint& to) {
  const std::vector<RoadPoint> targets{to};
  Search search(cost, from, targets);
  search.Run();
  const Best& best = search.best().front();
  if (best.cost == kUnreached)
    return std::nullopt;
  std::vector<uint32_t> edges;
  const Workspace& work = TheWorkspace();
  // Seed edges carry parent kNoEdge, so the chain ends at the first edge driven. A best.state of
  // kNoEdge, a direct way, leaves edges empty.
  for (uint32_t state = best.state; state != kNoEdge; state = work.parent[state])
    edges.push_back(state);
  std::reverse(edges.begin(), edges.end());
  return LegAlong(cost, from, to, edges, best.edge);
}

std::vector<double> CostsToEach(const RouteCost& cost, const RoadPoint& from,
                                const std::vector<RoadPoint>& to) {
  Search search(cost, from, to);
  search.Run();
  std::vector<double> costs;
  for (const Best& best : search.best())
    costs.push_back(best.cost);
  return costs;
}

std::vector<std::vector<double>> TravelTimeTable(const RouteCost& cost,
                                                 const std::vector<RoadPoint>& points) {
  std::vector<std::vector<double>> table;
  table.reserve(points.size());
  // Runs one search per point with all points as targets. Row i holds the costs from point i, so n
  // points take n searches.
  for (const RoadPoint& from : points)
    table.push_back(CostsToEach(cost, from, points));
  return table;
}

}  // namespace engine
