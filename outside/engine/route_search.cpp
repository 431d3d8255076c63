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
    if (stamp.size() < states || current == UINT32_MAX) {
      cost.assign(states, kUnreached);
      parent.assign(states, kNoEdge);
      stamp.assign(states, 0);
      current = 0;
    }
    ++current;
  }
  double CostOf(uint32_t state) const { return stamp[state] == current ? cost[state] : kUnreached; }
  void Set(uint32_t state, double value, uint32_t from) {
    stamp[state] = current;
    cost[state] = value;
    parent[state] = from;
  }
};

Workspace& TheWorkspace() {
  thread_local Workspace workspace;
  return workspace;
}

// The edges that leave a road point: along its segment (the rest of the way to its end) and
// against it (back to its start), with the share of each edge still to drive.
std::vector<std::pair<uint32_t, double>> Departures(const RoadGraph& graph,
                                                    const RoadPoint& point) {
  std::vector<std::pair<uint32_t, double>> edges;
  if (const uint32_t along = graph.Along(point.road, point.segment); along != kNoEdge)
    edges.emplace_back(along, 1 - point.t);
  if (const uint32_t against = graph.Against(point.road, point.segment); against != kNoEdge)
    edges.emplace_back(against, point.t);
  return edges;
}

// The edges that reach a road point from a node, with the share of each edge driven.
std::vector<std::pair<uint32_t, double>> Arrivals(const RoadGraph& graph, const RoadPoint& point) {
  std::vector<std::pair<uint32_t, double>> edges;
  if (const uint32_t along = graph.Along(point.road, point.segment); along != kNoEdge)
    edges.emplace_back(along, point.t);
  if (const uint32_t against = graph.Against(point.road, point.segment); against != kNoEdge)
    edges.emplace_back(against, 1 - point.t);
  return edges;
}

class Search {
 public:
  Search(const RouteCost& cost, const RoadPoint& from, const std::vector<RoadPoint>& to)
      : cost_(cost), graph_(cost.graph), from_(from), to_(to), best_(to.size()) {
    for (size_t target = 0; target < to.size(); ++target) {
      for (const auto& [edge, fraction] : Arrivals(graph_, to[target]))
        endings_.emplace(graph_.Edge(edge).from, Ending{target, edge, fraction});
    }
  }

  void Run() {
    Workspace& work = TheWorkspace();
    work.Begin(graph_.EdgeCount());
    // Both points on one segment, the second ahead in a way it may be driven.
    for (size_t target = 0; target < to_.size(); ++target) {
      const RoadPoint& point = to_[target];
      if (point.road != from_.road || point.segment != from_.segment)
        continue;
      for (const auto& [edge, share] : Departures(graph_, from_)) {
        const bool along = edge == graph_.Along(point.road, point.segment);
        if (along ? point.t >= from_.t : point.t <= from_.t)
          Offer(target, std::fabs(point.t - from_.t) * cost_.Of(edge), kNoEdge, edge);
      }
    }
    using Entry = std::pair<double, uint32_t>;  // estimate, state
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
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
      if (estimate > cost + Estimate(graph_.Edge(state).to))
        continue;  // bettered since it was queued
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
      if (graph_.TurnAllowed(state, it->second.edge)) {
        Offer(it->second.target, cost + it->second.fraction * cost_.Of(it->second.edge), state,
              it->second.edge);
      }
    }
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
    if (to_.size() != 1)
      return 0;
    const LatLon& a = graph_.Node(node);
    const LatLon& b = to_.front().position;
    const double east = (a.longitude - b.longitude) *
                        std::cos((a.latitude + b.latitude) / 2 * std::numbers::pi / 180);
    // A little short of the way on the sphere, so that the estimate never exceeds it.
    const double km = 0.995 * kKmPerDegree * std::hypot(east, a.latitude - b.latitude);
    return cost_.LeastFor(km);
  }

  const RouteCost& cost_;
  const RoadGraph& graph_;
  const RoadPoint& from_;
  const std::vector<RoadPoint>& to_;
  std::unordered_multimap<uint32_t, Ending> endings_;  // by the node their edge leaves
  std::vector<Best> best_;
};

LegPiece PieceOf(const RouteCost& cost, uint32_t edge, const LatLon& from, const LatLon& to,
                 double share) {
  const GraphEdge& e = cost.graph.Edge(edge);
  return {e.road, from, to, share * e.km, share * cost.Hours(edge)};
}

}  // namespace

double RouteCost::Hours(uint32_t edge) const {
  const GraphEdge& e = graph.Edge(edge);
  return e.km / graph.SpeedKmh(e.road, class_speeds_kmh);
}

double RouteCost::Of(uint32_t edge) const {
  switch (preference) {
    case kPreferShortest:
      return graph.Edge(edge).km;
    case kPreferMainRoads:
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
  Leg leg;
  leg.cost = best.cost;
  const RoadGraph& graph = cost.graph;
  if (best.state == kNoEdge) {
    leg.pieces.push_back(
        PieceOf(cost, best.edge, from.position, to.position, std::fabs(to.t - from.t)));
  } else {
    std::vector<uint32_t> edges;
    const Workspace& work = TheWorkspace();
    for (uint32_t state = best.state; state != kNoEdge; state = work.parent[state])
      edges.push_back(state);
    std::reverse(edges.begin(), edges.end());
    const bool along = edges.front() == graph.Along(from.road, from.segment);
    leg.pieces.push_back(PieceOf(cost, edges.front(), from.position,
                                 graph.Node(graph.Edge(edges.front()).to),
                                 along ? 1 - from.t : from.t));
    for (size_t i = 1; i < edges.size(); ++i) {
      const GraphEdge& edge = graph.Edge(edges[i]);
      leg.pieces.push_back(PieceOf(cost, edges[i], graph.Node(edge.from), graph.Node(edge.to), 1));
    }
    const bool last_along = best.edge == graph.Along(to.road, to.segment);
    leg.pieces.push_back(PieceOf(cost, best.edge, graph.Node(graph.Edge(best.edge).from),
                                 to.position, last_along ? to.t : 1 - to.t));
  }
  std::erase_if(leg.pieces, [](const LegPiece& piece) { return !(piece.km > 0); });
  return leg;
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
  for (const RoadPoint& from : points)
    table.push_back(CostsToEach(cost, from, points));
  return table;
}

}  // namespace engine
