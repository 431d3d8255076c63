// The engine grows slower and larger over a long run of routes, so Routewell restarts it after
// every 150 counted route operations.
#pragma once

#include <cstdint>

namespace routewell {

// Counts one route operation (a cleared calculated route, a route between two points, a nearest
// place calculated). On the 151st since the last restart the route cache is released, the
// engine is started again for the current region and GIS window, the map is sized to 10 by 10
// pixels and the count starts again from 0. Engine errors of the restart are swallowed.
void RecycleEngineIfDue();

// The route operations counted since the last restart (or load).
int16_t RouteOperationCount();

}  // namespace routewell
