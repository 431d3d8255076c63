// Everything the engine works out from a world once, when the world is loaded, so that no call
// scans the world: the road graph with its contraction hierarchy for routes, the R-trees and the
// street-name index. Maps of one world share one index.
#pragma once

#include <memory>

#include "outside/engine/road_graph.h"
#include "outside/engine/route_hierarchies.h"
#include "outside/engine/spatial_index.h"
#include "outside/engine/street_names.h"
#include "outside/engine/world.h"

namespace engine {

// Refers to its world, which must outlive it (a map holds both).
struct WorldIndex {
  explicit WorldIndex(const World& indexed);

  const World& world;
  RoadGraph graph;
  RouteHierarchies routes;
  SpatialIndex spatial;
  StreetIndex streets;
};

// The index of a world, built on the first call for that world and kept while the world lives.
std::shared_ptr<const WorldIndex> IndexOf(const std::shared_ptr<const World>& world);

}  // namespace engine
