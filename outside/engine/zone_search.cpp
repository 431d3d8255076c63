#include "outside/engine/zone_search.h"

#include <limits>

#include "outside/engine/soonest_first.h"
#include "outside/engine/view.h"

namespace engine {

namespace {

constexpr double kNotReached = std::numeric_limits<double>::infinity();

// Per thread, the labels of the nodes of the last zone's search, its queue and the stretches it
// reached, kept for the next: a zone over a city reaches most of its nodes, and fresh arrays of
// the graph's size cost more in new pages than the search itself. Labels are reset by a stamp
// rather than cleared.
class SearchWorkspace {
 public:
  void Begin(size_t nodes) {
    if (labels_.size() < nodes || current_ == UINT32_MAX) {
      labels_.assign(nodes, Label{});
      current_ = 0;
    }
    ++current_;
    queue_.Clear();
    stretches.clear();
  }

  // The soonest a node is reached so far, and whether that is final.
  double HoursOf(uint32_t node) const {
    return labels_[node].reached == current_ ? labels_[node].hours : kNotReached;
  }
  bool Settled(uint32_t node) const { return labels_[node].settled == current_; }
  void Settle(uint32_t node) { labels_[node].settled = current_; }
  void Reach(uint32_t node, double hours) {
    labels_[node] = {hours, current_, labels_[node].settled};
    queue_.Push({hours, node});
  }

  bool QueueEmpty() const { return queue_.Empty(); }
  SoonestFirst::Entry PopSoonest() { return queue_.Pop(); }

  std::vector<PlaneStretch> stretches;

 private:
  struct Label {
    double hours = kNotReached;
    uint32_t reached = 0;  // the stamp of the search that set 'hours'
    uint32_t settled = 0;  // the stamp of the search that settled the node
  };
  std::vector<Label> labels_;
  SoonestFirst queue_;
  uint32_t current_ = 0;
};

SearchWorkspace& TheWorkspace() {
  thread_local SearchWorkspace workspace;
  return workspace;
}

// A search over the road graph from the node reached soonest.
class ReachSearch {
 public:
  ReachSearch(const RouteCost& cost, const LocalPlane& plane, double limit, SearchWorkspace& work)
      : cost_(cost), graph_(cost.graph), plane_(plane), limit_(limit), work_(work) {}

  const std::vector<PlaneStretch>& Run(const RoadPoint& start) {
    work_.Begin(graph_.NodeCount());
    Add(start.position, start.position);
    if (const uint32_t along = graph_.Along(start.road, start.segment); along != kNoEdge)
      Reach(along, start.position, 0, 1 - start.t);
    if (const uint32_t against = graph_.Against(start.road, start.segment); against != kNoEdge)
      Reach(against, start.position, 0, start.t);
    while (!work_.QueueEmpty()) {
      const auto [at, node] = work_.PopSoonest();
      if (at > work_.HoursOf(node))
        continue;  // reached sooner since it was queued
      work_.Settle(node);
      for (uint32_t edge = graph_.FirstEdge(node); edge < graph_.FirstEdge(node + 1); ++edge) {
        const GraphEdge& e = graph_.Edge(edge);
        if (!work_.Settled(e.to) || !DrivenWhole(e.to, node, e.road))
          Reach(edge, graph_.Node(node), at, 1);
      }
    }
    return work_.stretches;
  }

 private:
  void Add(const LatLon& from, const LatLon& to) {
    work_.stretches.emplace_back(plane_.To(from), plane_.To(to));
  }

  // Drives 'share' of an edge from 'from', reached at 'at': whole if the limit allows, and then
  // its end is reached; else as far as the limit allows.
  void Reach(uint32_t edge, const LatLon& from, double at, double share) {
    const GraphEdge& e = graph_.Edge(edge);
    const double needed = share * cost_.Of(edge);
    if (at + needed <= limit_) {
      Add(from, graph_.Node(e.to));
      if (at + needed < work_.HoursOf(e.to)) {
        work_.Reach(e.to, at + needed);
        // Its edges are read when it is settled: asked for now, they are at hand by then.
        if (const uint32_t first = graph_.FirstEdge(e.to); first < graph_.EdgeCount())
          __builtin_prefetch(&graph_.Edge(first));
      }
    } else if (needed > 0) {
      Add(from, Between(from, graph_.Node(e.to), (limit_ - at) / needed));
    }
  }

  // A segment driven whole from both ends is widened once: the way back along an edge is left
  // out when the node it leads to was settled and drove the same segment whole towards here.
  bool DrivenWhole(uint32_t from, uint32_t to, uint32_t road) const {
    for (uint32_t edge = graph_.FirstEdge(from); edge < graph_.FirstEdge(from + 1); ++edge) {
      const GraphEdge& e = graph_.Edge(edge);
      if (e.to == to && e.road == road && work_.HoursOf(from) + cost_.Of(edge) <= limit_)
        return true;
    }
    return false;
  }

  const RouteCost& cost_;
  const RoadGraph& graph_;
  const LocalPlane& plane_;
  const double limit_;
  SearchWorkspace& work_;
};

}  // namespace

const std::vector<PlaneStretch>& ReachedStretches(const RouteCost& cost, const LocalPlane& plane,
                                                  const RoadPoint& start, double limit) {
  return ReachSearch(cost, plane, limit, TheWorkspace()).Run(start);
}

}  // namespace engine
