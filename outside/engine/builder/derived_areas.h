// Areas the world builder derives where the sources give no outline:
// - from seats: each seat's area is the part of its extract's extent nearer to it than to any
//   other seat of the same type (a Voronoi cell), inside the state holding the seat (the country
//   for seats of states); a city's is also held within a circle that grows with its population,
//   and between cities nearness is the power distance (the square of the distance less the square
//   of half the circle's radius), so that a large city reaches further than the small places
//   around it without swallowing those whose seat is beyond half its radius;
// - census tracts: each county is cut by a grid of 0.04 degrees of latitude by 0.05 degrees of
//   longitude (about 4.4 km square), aligned to whole multiples of the cell size; every cell's
//   part inside the county and the extent whose middle (of its extent) lies in the county is a
//   tract, numbered 1.00, 2.00, ... row by row from the north-west, its code the county's five
//   digits and the number times 100 in six digits.
#pragma once

#include <vector>

#include "outside/engine/builder/area_cells.h"
#include "outside/engine/builder/area_sources.h"
#include "outside/engine/world.h"

namespace world_builder {

// The radius of a city's circle: 2 km times the square root of its population in ten
// thousands, at least 1.5 km and at most 20 km.
double CityRadiusKm(int64_t population);

// The areas of the seats that lie in one of the extents, in the order of the seats.
std::vector<engine::Area> SeatAreas(const AreaSources& sources, const std::vector<Extent>& extents);

// The census tracts of the counties (areas of type 17 with a five-digit code) that overlap the
// extents.
std::vector<engine::Area> CensusTracts(const std::vector<engine::Area>& areas,
                                       const std::vector<Extent>& extents);

}  // namespace world_builder
