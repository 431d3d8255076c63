// Large synthetic worlds for the benchmarks: a square grid of named streets 100 m apart, each
// block a road record with address ranges (100 numbers a block, odd on the left going east or
// north), arterial roads every tenth line, highways every fiftieth, one-way streets, places,
// cities of 10 km square with population, postal areas of 5 km square, a county, a state, the
// country and a time zone.
#pragma once

#include <cstdint>
#include <string>

#include "outside/engine/world.h"

namespace world_builder {

// A grid with at least 'road_records' road records (two for every pair of neighbouring
// crossings), its south-west corner at 'south_west'.
engine::World SyntheticWorld(int64_t road_records, const engine::LatLon& south_west);

// Where the crossing of north-south line 'column' and east-west line 'row' of that world lies,
// and an address on the east-west street 'row' in the block east of that crossing.
engine::LatLon SyntheticCrossing(int64_t road_records, const engine::LatLon& south_west,
                                 int32_t column, int32_t row);
std::string SyntheticAddress(int32_t column, int32_t row);

}  // namespace world_builder
