#include "outside/engine/contraction_hierarchy.h"

#include <algorithm>

#include "outside/engine/route_plan.h"

namespace engine {

HierarchyMetric HierarchyMetric::Of(const RouteCost& cost) {
  HierarchyMetric metric;
  metric.preference = cost.preference;
  // The shortest way does not depend on speeds: one hierarchy serves every profile.
  if (cost.preference != kPreferShortest)
    std::copy(cost.class_speeds_kmh, cost.class_speeds_kmh + 9, metric.class_speeds_kmh);
  return metric;
}

bool HierarchyFits(const HierarchyArrays& arrays, const RoadGraph& graph) {
  const size_t nodes = arrays.node_entry_edge.size();
  const auto ascending_within = [](const std::vector<uint32_t>& first, size_t count, size_t end) {
    return first.size() == count + 1 && first.front() == 0 && first.back() == end &&
           std::is_sorted(first.begin(), first.end());
  };
  if (nodes >= HierarchyArc::kNoMiddle ||
      !ascending_within(arrays.junction_first_node, graph.NodeCount(), nodes) ||
      !ascending_within(arrays.arc_first, nodes, arrays.arcs.size()) ||
      arrays.edge_head_node.size() != graph.EdgeCount()) {
    return false;
  }
  const auto node_in_range = [nodes](uint32_t node) { return node < nodes; };
  const auto edge_in_range = [&graph](uint32_t edge) { return edge < graph.EdgeCount(); };
  return std::all_of(arrays.node_entry_edge.begin(), arrays.node_entry_edge.end(), edge_in_range) &&
         std::all_of(arrays.edge_head_node.begin(), arrays.edge_head_node.end(), node_in_range) &&
         std::all_of(arrays.arcs.begin(), arrays.arcs.end(), [&](const HierarchyArc& arc) {
           return node_in_range(arc.node) &&
                  (arc.middle() == HierarchyArc::kNoMiddle || node_in_range(arc.middle()));
         });
}

}  // namespace engine
