// The outline of a zone from the stretches of road it reaches: the cells of a grid within a
// margin of any stretch, kept where they join the start's cell, and the rings along their sides.
#pragma once

#include <vector>

#include "outside/engine/zone_plane.h"

namespace engine {

// The rings round the cells within 'margin_km' (at least) of a stretch and joined to the cell of
// the start, the plane's origin; each as the points at its corners: the outer ring
// counter-clockwise first, then the holes. The stretches must include one at the origin.
std::vector<std::vector<PlanePoint>> ZoneRings(const std::vector<PlaneStretch>& stretches,
                                               double margin_km);

}  // namespace engine
