// Synthetic worlds for measuring the engine at scale: a grid of streets in the world file format,
// with the road classes, one-way streets, address ranges, towns, postal areas and places that
// the engine's searches and drawing use.
#pragma once

#include <string>

namespace benchmarks {

// A grid of 'blocks' by 'blocks' street blocks about 220 m apart, each block side one road
// record: 2 × blocks × (blocks + 1) records (708 blocks: a million). Streets run east-west
// ("1st St", "2nd St", ...; every seventh one-way eastwards), avenues north-south ("1st Ave",
// ...); every 20th is an arterial and every 100th a highway. House numbers run 100 a block,
// odd on the left; towns are 50 by 50 blocks ("Town 3-4"), postal areas 25 by 25.
std::string SyntheticGridWorld(int blocks);

// Where block corner (column, row) of a synthetic world lies, and a house number on its street
// west of that corner.
struct GridCorner {
  double latitude;
  double longitude;
};
GridCorner SyntheticCorner(int column, int row);
std::string SyntheticAddress(int column, int row);

}  // namespace benchmarks
