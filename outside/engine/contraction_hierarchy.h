// A contraction hierarchy over the road graph for one metric: routes and travel-time tables in
// microseconds on worlds where a search over the whole graph takes tens of milliseconds.
//
// Turn restrictions are kept exactly by splitting junctions: a junction becomes one node per
// group of roads entering it that may turn onto the same edges (one node where no restriction
// applies), and an edge leads from every node of its junction that may take it to the node of
// the next junction that it enters. The nodes are then contracted in order of importance, with
// shortcuts where no other way is as cheap. The state is a few flat arrays, so that a world file
// can store a prepared hierarchy and hand it back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "outside/engine/route_search.h"
#include "outside/engine/world_image.h"

namespace engine {

// The metric a hierarchy was prepared for: a leg preference and, where it counts, the class
// speeds.
struct HierarchyMetric {
  int32_t preference = 0;
  double class_speeds_kmh[9] = {};

  static HierarchyMetric Of(const RouteCost& cost);
  bool operator==(const HierarchyMetric&) const = default;
};

// A way up the hierarchy from a node to a more important one: in driving direction (forward)
// and/or against it (backward, from 'node' to the node it is stored at).
struct HierarchyArc {
  static constexpr uint32_t kForward = 1u << 31;
  static constexpr uint32_t kBackward = 1u << 30;
  static constexpr uint32_t kMiddleMask = kBackward - 1;
  static constexpr uint32_t kNoMiddle = kMiddleMask;  // an edge of the graph, not a shortcut

  double cost = 0;
  uint32_t node = 0;
  uint32_t flags_and_middle = 0;  // kForward, kBackward and the node a shortcut passes

  bool forward() const { return flags_and_middle & kForward; }
  bool backward() const { return flags_and_middle & kBackward; }
  uint32_t middle() const { return flags_and_middle & kMiddleMask; }
};

// Everything a hierarchy is, as arrays of plain values, as preparing it makes them.
struct HierarchyArrays {
  HierarchyMetric metric;
  // The hierarchy's nodes of graph node n are [junction_first_node[n], junction_first_node[n+1]).
  std::vector<uint32_t> junction_first_node;
  // Per hierarchy node: a graph edge that enters it, whose turns are the node's turns.
  std::vector<uint32_t> node_entry_edge;
  // Per graph edge: the hierarchy node it enters.
  std::vector<uint32_t> edge_head_node;
  // Per hierarchy node, its arcs up are [arc_first[v], arc_first[v + 1]).
  std::vector<uint32_t> arc_first;
  std::vector<HierarchyArc> arcs;
  // Per hierarchy node, its place in the order of importance (0 the least): every arc leads to
  // a more important node, every shortcut passes a less important one. The nodes left
  // uncontracted (the core) share the top rank and keep their arcs to each other.
  std::vector<uint32_t> rank;
};

// The same arrays viewed in place: in prepared arrays or in a mapped world file.
struct HierarchyView {
  HierarchyMetric metric;
  std::span<const uint32_t> junction_first_node;
  std::span<const uint32_t> node_entry_edge;
  std::span<const uint32_t> edge_head_node;
  std::span<const uint32_t> arc_first;
  std::span<const HierarchyArc> arcs;
  std::span<const uint32_t> rank;

  static HierarchyView Of(const HierarchyArrays& arrays);
};

// The first thing wrong with arrays read back from a file: which array, which element and why.
struct HierarchyFault {
  enum Part { kJunctions, kEntryEdges, kEdgeHeads, kArcFirst, kArcs, kRanks };
  Part part;
  size_t index;
  std::string why;
};

// Checks that arrays read back belong to the graph, so that no query on them reads out of
// bounds or runs on without end: sizes that match it, every index in range, arcs that go up the
// order of importance (or join two nodes of the core) at costs of no less than zero, each arc an
// edge of the graph or a shortcut whose two halves are stored at its middle node.
std::optional<HierarchyFault> FirstFault(const HierarchyView& hierarchy, const RoadGraph& graph);
inline bool HierarchyFits(const HierarchyView& hierarchy, const RoadGraph& graph) {
  return !FirstFault(hierarchy, graph);
}

class ContractionHierarchy {
 public:
  // Keeps prepared arrays.
  explicit ContractionHierarchy(HierarchyArrays arrays);
  // Reads arrays in place (a world file's), which must outlive this and fit the graph it is
  // queried with (HierarchyFits).
  explicit ContractionHierarchy(const HierarchyView& view);

  const HierarchyView& view() const { return view_; }
  // The rank of the core's nodes (of the top node where nothing is left uncontracted).
  uint32_t CoreRank() const { return core_rank_; }
  const HierarchyMetric& metric() const { return view_.metric; }
  size_t NodeCount() const { return view_.node_entry_edge.size(); }

  // Adds the arrays to a world image as sections; Read checks them against the graph and views
  // them in place, and throws ImageError naming the element that does not fit.
  void Write(ImageWriter& image) const;
  static ContractionHierarchy Read(const ImageReader& image, const RoadGraph& graph);

 private:
  std::unique_ptr<const HierarchyArrays> owned_;  // null when read in place
  HierarchyView view_;
  uint32_t core_rank_ = 0;
};

// Where preparing stops: the nodes still to contract once they have this many arcs each on
// average are left as the core, which queries cross by a search in both directions. Road
// networks and the million-record grid contract to the end before that; the limit bounds the
// time of preparing a graph whose last nodes grow densely joined early, where each contraction
// costs more than the one before.
struct HierarchyLimits {
  double core_degree = 64;
};

// Prepares the hierarchy of a graph for a metric.
HierarchyArrays PrepareHierarchy(const RouteCost& cost, const HierarchyLimits& limits = {});

// The cheapest way from one road point to another, as CheapestLeg finds it; 'cost' must be of
// the hierarchy's metric.
std::optional<Leg> HierarchyLeg(const ContractionHierarchy& hierarchy, const RouteCost& cost,
                                const RoadPoint& from, const RoadPoint& to);

// The costs from each of 'from' to each of 'to' (row i from from[i]); infinity where no road
// leads.
std::vector<std::vector<double>> HierarchyCosts(const ContractionHierarchy& hierarchy,
                                                const RouteCost& cost,
                                                const std::vector<RoadPoint>& from,
                                                const std::vector<RoadPoint>& to);

}  // namespace engine
