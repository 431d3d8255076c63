// The area sources of a world beside its extracts (tools/engine_worlds writes them from the npm
// data packages): areas in the engine's world format, and the seats that areas grow from.
#pragma once

#include <string>
#include <vector>

#include "outside/engine/world.h"

namespace world_builder {

// A point that an area of 'type' grows from: a city (with its population), a postal code's
// centroid, a parish's seat.
struct Seat {
  int32_t type = 0;
  std::string name;
  engine::LatLon position;
  int64_t population = 0;
};

struct AreaSources {
  engine::World areas;  // region, country and the areas of the areas file
  std::vector<Seat> seats;
};

// Reads "<areas file>" (a world file) and "<seats file>" (lines "seat", type, name, "lat lon",
// population, tab-separated; "#" starts a comment). Throws BuildError naming the file and line.
AreaSources ReadAreaSources(const std::string& areas_path, const std::string& seats_path);

}  // namespace world_builder
