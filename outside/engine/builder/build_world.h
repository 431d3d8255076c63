// Builds an engine world from OpenStreetMap extracts and the area sources beside them: roads cut
// at junctions with classes, names, one-ways, speeds and address ranges, turn restrictions,
// places in the engine's categories, and the areas (the sources' own, and those derived from
// seats and counties), each road and place with the city, state and postal code it lies in.
#pragma once

#include <string>
#include <vector>

#include "outside/engine/builder/progress.h"
#include "outside/engine/world.h"

namespace world_builder {

struct WorldSources {
  std::vector<std::string> extracts;  // .osm.pbf or .osm files
  std::string areas;                  // the areas file (world format)
  std::string seats;                  // the seats file
};

// Throws BuildError naming the file at fault.
engine::World BuildWorld(const WorldSources& sources, Progress& progress);

// The attribution that every world built from OpenStreetMap data carries in its header.
extern const char kOdblAttribution[];

}  // namespace world_builder
