// The ways of an extract as the engine's road records: each way cut at every node it shares with
// another way (or with itself), so that roads meet only at their end points, and the extract's
// turn restrictions between the records that meet at the restriction's node (restrictions whose
// from or to way passes through that node, rather than ending there, are left out).
#pragma once

#include <vector>

#include "outside/engine/builder/osm_extract.h"
#include "outside/engine/world.h"

namespace world_builder {

struct SplitRoads {
  std::vector<engine::Road> roads;  // class, name, one-way, speed and points set
  std::vector<engine::TurnRestriction> restrictions;
};

// Points repeated in a row (duplicate nodes) are dropped; pieces without length are left out.
SplitRoads SplitAtJunctions(const OsmExtract& extract);

}  // namespace world_builder
