/*
 * Stores, reloads and checks the flat arrays of a contraction hierarchy. Write puts the metric and
 * six arrays into a world image as tagged sections. Read views them in place, runs FirstFault
 * against the road graph and reports the first bad element under its section's tag before wrapping
 * the view. FirstFault checks sizes and index ranges first, then maps hierarchy nodes back to
 * junctions, and only then walks each arc, because the arc checks index through arrays already
 * checked.
 */
#include "outside/engine/contraction_hierarchy.h"

#include <algorithm>

#include "outside/engine/route_plan.h"

namespace engine {

namespace {

constexpr uint32_t kMetricTag = SectionTag("CHMT");
constexpr uint32_t kJunctionsTag = SectionTag("CHJN");
constexpr uint32_t kEntryEdgesTag = SectionTag("CHEE");
constexpr uint32_t kEdgeHeadsTag = SectionTag("CHEH");
constexpr uint32_t kArcFirstTag = SectionTag("CHAF");
constexpr uint32_t kArcsTag = SectionTag("CHAR");
constexpr uint32_t kRanksTag = SectionTag("CHRK");

// The metric as stored; unused fills the record to 80 bytes and is written as zero.
struct MetricRecord {
  double class_speeds_kmh[9];
  int32_t preference;
  int32_t unused;
};
static_assert(sizeof(MetricRecord) == 80);

// The section tag under which a fault is reported; the last return is reached only by a value
// outside the enum.
uint32_t TagOf(HierarchyFault::Part part) {
  switch (part) {
    case HierarchyFault::kJunctions:
      return kJunctionsTag;
    case HierarchyFault::kEntryEdges:
      return kEntryEdgesTag;
    case HierarchyFault::kEdgeHeads:
      return kEdgeHeadsTag;
    case HierarchyFault::kArcFirst:
      return kArcFirstTag;
    case HierarchyFault::kArcs:
      return kArcsTag;
    case HierarchyFault::kRanks:
      return kRanksTag;
  }
  return kArcsTag;
}

// Where a list of pieces of an array of 'total' elements is wrong: its size, a piece that ends
// before it starts, or an end other than the array's.
std::optional<size_t> FirstBadPiece(std::span<const uint32_t> first, size_t count, size_t total) {
  // For count 3 the list needs four entries from 0, never decreasing, ending at 'total': {0, 2, 2,
  // 5} passes for 5, {0, 2, 1, 5} fails at 2 and {0, 2, 4} at 0.
  if (first.size() != count + 1 || first.front() != 0)
    return 0;
  for (size_t index = 1; index < first.size(); ++index) {
    if (first[index] < first[index - 1])
      return index;
  }
  if (first.back() != total)
    return first.size() - 1;
  return std::nullopt;
}

// The highest rank, which the core's nodes share.
uint32_t TopRank(std::span<const uint32_t> rank) {
  // An empty rank array gives 0.
  return rank.empty() ? 0 : *std::max_element(rank.begin(), rank.end());
}

// Whether a node stores an arc to 'other' in a direction, as unpacking a shortcut looks it up.
bool HasArc(const HierarchyView& hierarchy, uint32_t node, uint32_t other, uint32_t direction) {
  const auto arcs = hierarchy.arcs.subspan(
      hierarchy.arc_first[node], hierarchy.arc_first[node + 1] - hierarchy.arc_first[node]);
  return std::any_of(arcs.begin(), arcs.end(), [&](const HierarchyArc& arc) {
    // 'direction' is one flag bit, kForward or kBackward, tested against the arc's flags.
    return arc.node == other && (arc.flags_and_middle & direction);
  });
}

// Whether a graph edge leads from one hierarchy node into the other, with the turn allowed.
bool HasEdge(const HierarchyView& hierarchy, const RoadGraph& graph,
             const std::vector<uint32_t>& junction_of, uint32_t from, uint32_t to) {
  // Scans the graph edges out of the node's junction for one that enters 'to' and whose turn from
  // the node's entry edge is allowed.
  const uint32_t junction = junction_of[from];
  for (uint32_t edge = graph.FirstEdge(junction); edge < graph.FirstEdge(junction + 1); ++edge) {
    if (hierarchy.edge_head_node[edge] == to &&
        graph.TurnAllowed(hierarchy.node_entry_edge[from], edge))
      return true;
  }
  return false;
}

}  // namespace

HierarchyMetric HierarchyMetric::Of(const RouteCost& cost) {
  HierarchyMetric metric;
  metric.preference = cost.preference;
  // The shortest way does not depend on speeds: one hierarchy serves every profile.
  if (cost.preference != kPreferShortest)
    std::copy(cost.class_speeds_kmh, cost.class_speeds_kmh + 9, metric.class_speeds_kmh);
  return metric;
}

HierarchyView HierarchyView::Of(const HierarchyArrays& arrays) {
  return {arrays.metric,
          arrays.junction_first_node,
          arrays.node_entry_edge,
          arrays.edge_head_node,
          arrays.arc_first,
          arrays.arcs,
          arrays.rank};
}

std::optional<HierarchyFault> FirstFault(const HierarchyView& hierarchy, const RoadGraph& graph) {
  const size_t nodes = hierarchy.node_entry_edge.size();
  // kNoMiddle marks an arc that is no shortcut, so every node number must lie below it to be told
  // apart from it.
  if (nodes >= HierarchyArc::kNoMiddle)
    return HierarchyFault{HierarchyFault::kEntryEdges, 0, "too many nodes"};
  // Done before any other check, because filling junction_of below indexes by junction_first_node.
  if (const auto bad = FirstBadPiece(hierarchy.junction_first_node, graph.NodeCount(), nodes))
    return HierarchyFault{HierarchyFault::kJunctions, *bad, "the junctions' nodes do not add up"};
  if (const auto bad = FirstBadPiece(hierarchy.arc_first, nodes, hierarchy.arcs.size()))
    return HierarchyFault{HierarchyFault::kArcFirst, *bad, "the nodes' arcs do not add up"};
  if (hierarchy.edge_head_node.size() != graph.EdgeCount())
    return HierarchyFault{HierarchyFault::kEdgeHeads, 0, "not one node per edge of the graph"};
  if (hierarchy.rank.size() != nodes)
    return HierarchyFault{HierarchyFault::kRanks, 0, "not one rank per node"};
  for (size_t node = 0; node < nodes; ++node) {
    if (hierarchy.node_entry_edge[node] >= graph.EdgeCount())
      return HierarchyFault{HierarchyFault::kEntryEdges, node, "an edge that does not exist"};
  }
  for (size_t edge = 0; edge < hierarchy.edge_head_node.size(); ++edge) {
    if (hierarchy.edge_head_node[edge] >= nodes)
      return HierarchyFault{HierarchyFault::kEdgeHeads, edge, "a node that does not exist"};
  }
  // The inverse of junction_first_node: {0, 1, 3} maps node 0 to junction 0 and nodes 1 and 2 to
  // junction 1.
  std::vector<uint32_t> junction_of(nodes);
  for (uint32_t junction = 0; junction < graph.NodeCount(); ++junction) {
    std::fill(junction_of.begin() + hierarchy.junction_first_node[junction],
              junction_of.begin() + hierarchy.junction_first_node[junction + 1], junction);
  }
  const auto& rank = hierarchy.rank;
  // The core's nodes share the top rank and have arcs among each other.
  const uint32_t core_rank = TopRank(rank);
  for (uint32_t node = 0; node < nodes; ++node) {
    for (uint32_t index = hierarchy.arc_first[node]; index < hierarchy.arc_first[node + 1];
         ++index) {
      const HierarchyArc& arc = hierarchy.arcs[index];
      const auto fault = [index](const char* why) {
        return HierarchyFault{HierarchyFault::kArcs, index, why};
      };
      // Checks arc.node against the count before rank reads it; the arc must climb in rank unless
      // it joins two core nodes.
      if (arc.node >= nodes || (rank[arc.node] <= rank[node] &&
                                !(rank[arc.node] == core_rank && rank[node] == core_rank)))
        return fault("an arc that does not lead up to a node");
      // Written as a negation so that a NaN cost fails as well as a negative one.
      if (!(arc.cost >= 0))
        return fault("an arc's cost is not a cost");
      const bool forward = arc.forward(), backward = arc.backward();
      // An arc that is no shortcut must be a real edge with an allowed turn in each direction it
      // claims.
      if (arc.middle() == HierarchyArc::kNoMiddle) {
        if ((forward && !HasEdge(hierarchy, graph, junction_of, node, arc.node)) ||
            (backward && !HasEdge(hierarchy, graph, junction_of, arc.node, node)))
          return fault("an arc that is no edge of the graph");
        continue;
      }
      const uint32_t middle = arc.middle();
      // A shortcut must pass through a node ranked below the one storing it.
      if (middle >= nodes || rank[middle] >= rank[node])
        return fault("a shortcut does not pass a node below it");
      // A forward shortcut from node to arc.node passes node, middle, arc.node, so the middle node
      // must store a backward arc from node and a forward arc to arc.node; a backward shortcut
      // needs the mirror pair.
      if ((forward && !(HasArc(hierarchy, middle, arc.node, HierarchyArc::kForward) &&
                        HasArc(hierarchy, middle, node, HierarchyArc::kBackward))) ||
          (backward && !(HasArc(hierarchy, middle, node, HierarchyArc::kForward) &&
                         HasArc(hierarchy, middle, arc.node, HierarchyArc::kBackward))))
        return fault("a shortcut's halves are missing");
    }
  }
  return std::nullopt;
}

// The arrays sit on the heap so that view_'s spans stay valid when the hierarchy is moved; owned_
// is declared first, so it exists before view_ is taken from it.
ContractionHierarchy::ContractionHierarchy(HierarchyArrays arrays)
    : owned_(std::make_unique<const HierarchyArrays>(std::move(arrays))),
      view_(HierarchyView::Of(*owned_)),
      core_rank_(TopRank(view_.rank)) {}

// Owns nothing: the caller keeps the viewed arrays alive.
ContractionHierarchy::ContractionHierarchy(const HierarchyView& view)
    : view_(view), core_rank_(TopRank(view.rank)) {}

void ContractionHierarchy::Write(ImageWriter& image) const {
  // Value-initialised, so the unused field is written as zero.
  MetricRecord metric{};
  std::copy(view_.metric.class_speeds_kmh, view_.metric.class_speeds_kmh + 9,
            metric.class_speeds_kmh);
  metric.preference = view_.metric.preference;
  image.Add(kMetricTag, std::span<const MetricRecord>(&metric, 1));
  image.Add(kJunctionsTag, view_.junction_first_node);
  image.Add(kEntryEdgesTag, view_.node_entry_edge);
  image.Add(kEdgeHeadsTag, view_.edge_head_node);
  image.Add(kArcFirstTag, view_.arc_first);
  image.Add(kArcsTag, view_.arcs);
  image.Add(kRanksTag, view_.rank);
}

ContractionHierarchy ContractionHierarchy::Read(const ImageReader& image, const RoadGraph& graph) {
  // A reference into the image: the metric is copied out before anything else reads it.
  const MetricRecord& metric = image.Section<MetricRecord>(kMetricTag, 1)[0];
  HierarchyView view;
  std::copy(metric.class_speeds_kmh, metric.class_speeds_kmh + 9, view.metric.class_speeds_kmh);
  view.metric.preference = metric.preference;
  view.junction_first_node = image.Section<uint32_t>(kJunctionsTag);
  view.node_entry_edge = image.Section<uint32_t>(kEntryEdgesTag);
  view.edge_head_node = image.Section<uint32_t>(kEdgeHeadsTag);
  view.arc_first = image.Section<uint32_t>(kArcFirstTag);
  view.arcs = image.Section<HierarchyArc>(kArcsTag);
  view.rank = image.Section<uint32_t>(kRanksTag);
  // The view is checked before it is wrapped, so a hierarchy returned here has passed FirstFault.
  if (const auto fault = FirstFault(view, graph))
    image.Fail(TagOf(fault->part), fault->index, fault->why);
  return ContractionHierarchy(view);
}

}  // namespace engine
