// The contraction hierarchies of one world's road graph, by metric: the default (quickest at the
// default speeds) prepared when the world is compiled and stored in its file, any other prepared
// the first time a route or table asks for it and kept, the few most recently used, for the calls
// that follow. On a graph too large to prepare within a call, other metrics take the search over
// the whole graph.
#pragma once

#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "outside/engine/contraction_hierarchy.h"

namespace engine {

class RouteHierarchies {
 public:
  // Prepares the default hierarchy of a graph, for a world file to store.
  static ContractionHierarchy PrepareDefault(const RoadGraph& graph);

  // Takes the default hierarchy prepared before (as a world file stores it; see HierarchyFits)
  // for the graph, which must outlive this.
  RouteHierarchies(const RoadGraph& graph, ContractionHierarchy prepared);

  // As CheapestLeg and TravelTimeTable, over the hierarchy of the cost's metric.
  std::optional<Leg> CheapestLeg(const RouteCost& cost, const RoadPoint& from,
                                 const RoadPoint& to) const;
  std::vector<std::vector<double>> TravelTimeTable(const RouteCost& cost,
                                                   const std::vector<RoadPoint>& points) const;

  const ContractionHierarchy& Default() const { return *default_; }

 private:
  // The hierarchy of the cost's metric; null when it has none and the graph is too large.
  std::shared_ptr<const ContractionHierarchy> For(const RouteCost& cost) const;

  const RoadGraph& graph_;
  std::shared_ptr<const ContractionHierarchy> default_;
  mutable std::mutex mutex_;
  mutable std::list<std::shared_ptr<const ContractionHierarchy>> recent_;  // most recent first
};

}  // namespace engine
