// The stretches of road a zone reaches: a search over the road graph from a road point, as far
// as a limit of cost allows.
#pragma once

#include <vector>

#include "outside/engine/road_network.h"
#include "outside/engine/route_search.h"
#include "outside/engine/zone_plane.h"

namespace engine {

// The stretches of road reached from 'start' within 'limit' (in the cost's unit), on 'plane':
// from where the search reached an edge's start, as far along it as the limit allows, the start
// itself first as a stretch of no length; a segment driven whole both ways only once. The
// stretches are the calling thread's, kept until its next call.
const std::vector<PlaneStretch>& ReachedStretches(const RouteCost& cost, const LocalPlane& plane,
                                                  const RoadPoint& start, double limit);

}  // namespace engine
