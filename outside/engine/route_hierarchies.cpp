#include "outside/engine/route_hierarchies.h"

#include "outside/engine/route_plan.h"

namespace engine {

namespace {

// Other metrics come from the driver's profile and the legs' preferences: a user tries a few.
constexpr size_t kRecentMetrics = 3;
// Preparing takes about a second and a half for the Columbus world's 190,000 edges, and grows
// faster than the graph: beyond this a call would wait far longer than a search over the whole
// graph takes.
constexpr size_t kMaxEdgesPreparedInCall = 300'000;

RouteCost DefaultCost(const RoadGraph& graph) {
  return {graph, kDefaultSpeedsKmh, kPreferQuickest};
}

}  // namespace

ContractionHierarchy RouteHierarchies::PrepareDefault(const RoadGraph& graph) {
  return ContractionHierarchy(PrepareHierarchy(DefaultCost(graph)));
}

RouteHierarchies::RouteHierarchies(const RoadGraph& graph, ContractionHierarchy prepared)
    : graph_(graph), default_(std::make_shared<const ContractionHierarchy>(std::move(prepared))) {}

std::optional<Leg> RouteHierarchies::CheapestLeg(const RouteCost& cost, const RoadPoint& from,
                                                 const RoadPoint& to) const {
  const std::shared_ptr<const ContractionHierarchy> hierarchy = For(cost);
  return hierarchy ? HierarchyLeg(*hierarchy, cost, from, to) : engine::CheapestLeg(cost, from, to);
}

std::vector<std::vector<double>> RouteHierarchies::TravelTimeTable(
    const RouteCost& cost, const std::vector<RoadPoint>& points) const {
  const std::shared_ptr<const ContractionHierarchy> hierarchy = For(cost);
  return hierarchy ? HierarchyCosts(*hierarchy, cost, points, points)
                   : engine::TravelTimeTable(cost, points);
}

std::shared_ptr<const ContractionHierarchy> RouteHierarchies::For(const RouteCost& cost) const {
  const HierarchyMetric metric = HierarchyMetric::Of(cost);
  if (metric == default_->metric())
    return default_;
  const std::lock_guard lock(mutex_);
  for (auto it = recent_.begin(); it != recent_.end(); ++it) {
    if ((*it)->metric() == metric) {
      recent_.splice(recent_.begin(), recent_, it);
      return recent_.front();
    }
  }
  if (graph_.EdgeCount() > kMaxEdgesPreparedInCall)
    return nullptr;
  recent_.push_front(std::make_shared<const ContractionHierarchy>(
      PrepareHierarchy({graph_, cost.class_speeds_kmh, cost.preference})));
  if (recent_.size() > kRecentMetrics)
    recent_.pop_back();
  return recent_.front();
}

}  // namespace engine
