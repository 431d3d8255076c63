// Where an area of the world lies: whether a point is inside it, and the middle of its extent,
// where the engine puts an area's location.
#pragma once

#include "outside/engine/world.h"

namespace engine {

// Inside any of the area's rings (even-odd rule per ring).
bool Inside(const Area& area, const LatLon& point);

// The middle of the area's latitude and longitude extent.
LatLon MiddleOf(const Area& area);

}  // namespace engine
