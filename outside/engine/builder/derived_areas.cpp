/*
 * SeatAreas works extent by extent. It groups the seats inside an extent by type, gives cities
 * circles and power-distance weights, and takes each seat's cell among the seats of its type
 * there. That cell is clipped to the extent and to the area holding the seat. CensusTracts lays a
 * fixed grid over the part of each five-digit county's extent that an extract's extent shares, and
 * keeps the cells whose pieces inside the county have their middle in it. A seat or county in two
 * overlapping extents gives an area or tracts for each.
 */
#include "outside/engine/builder/derived_areas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "outside/engine/area_geometry.h"

namespace world_builder {

namespace {

constexpr double kTractHeight = 0.04;
constexpr double kTractWidth = 0.05;
// A city's weight is (0.5 × radius)²: a 10 km city weighs 25 square kilometres.
constexpr double kCityWeightShare = 0.5;

// The area seats of 'seat.type' are held within: the state holding the seat, else the country.
const engine::Area* HoldingArea(const std::vector<engine::Area>& areas, const Seat& seat) {
  // The first state holding the seat is taken, else the first country; the seat's own type is
  // skipped, so a state seat is held by a country.
  for (const int32_t type : {int32_t{engine::kTypeState}, int32_t{engine::kTypeCountry}}) {
    if (type == seat.type)
      continue;
    for (const engine::Area& area : areas) {
      if (area.type == type && engine::Inside(area, seat.position))
        return &area;
    }
  }
  return nullptr;
}

bool Overlap(const Extent& a, const Extent& b) {
  // Strict comparisons: extents that only touch along an edge do not overlap.
  return a.south < b.north && b.south < a.north && a.west < b.east && b.west < a.east;
}

}  // namespace

double CityRadiusKm(int64_t population) {
  // 100,000 people give 2 × √10 = 6.32 km; 1,000 give 0.63 km, raised to 1.5; 1,000,000 give
  // exactly the 20 km cap.
  return std::clamp(2.0 * std::sqrt(static_cast<double>(population) / 10000.0), 1.5, 20.0);
}

std::vector<engine::Area> SeatAreas(const AreaSources& sources,
                                    const std::vector<Extent>& extents) {
  std::vector<engine::Area> areas;
  for (const Extent& extent : extents) {
    // The map orders types ascending, so within an extent the areas come grouped by type, each
    // type in seat order.
    std::map<int32_t, std::vector<const Seat*>> by_type;
    for (const Seat& seat : sources.seats) {
      if (extent.Holds(seat.position))
        by_type[seat.type].push_back(&seat);
    }
    for (const auto& [type, seats] : by_type) {
      std::vector<engine::LatLon> positions;
      std::vector<double> weights;
      for (const Seat* seat : seats) {
        positions.push_back(seat->position);
        const double reach = kCityWeightShare * CityRadiusKm(seat->population);
        // Only cities weigh anything; seats of other types get plain Voronoi cells.
        weights.push_back(type == engine::kTypeCity ? reach * reach : 0.0);
      }
      for (size_t index = 0; index < seats.size(); ++index) {
        const Seat& seat = *seats[index];
        // A city's cell starts from its circle, any other seat's from the whole extent rectangle;
        // both are convex.
        const Ring shape = NearestPart(type == engine::kTypeCity
                                           ? Circle(seat.position, CityRadiusKm(seat.population))
                                           : RectangleOf(extent),
                                       positions, index, weights);
        const engine::Area* holder = HoldingArea(sources.areas.areas, seat);
        engine::Area area;
        area.type = type;
        area.name = seat.name;
        area.population = seat.population;
        // The cell is clipped to the extent first, since a city's circle can reach past it, and
        // then to the holder's rings when there is a holder.
        for (const Ring& part : PartsInside(shape, {RectangleOf(extent)})) {
          for (Ring& held : holder ? PartsInside(part, holder->rings) : std::vector<Ring>{part})
            area.rings.push_back(std::move(held));
        }
        // A seat whose cell vanishes in the clipping gets no area.
        if (!area.rings.empty())
          areas.push_back(std::move(area));
      }
    }
  }
  return areas;
}

std::vector<engine::Area> CensusTracts(const std::vector<engine::Area>& areas,
                                       const std::vector<Extent>& extents) {
  std::vector<engine::Area> tracts;
  for (const engine::Area& county : areas) {
    if (county.type != engine::kTypeCounty || county.code.size() != 5)
      continue;
    const Extent county_extent = ExtentOf(county.rings);
    // The count runs on across extents, so a county's tract codes stay distinct even where several
    // extents cover it.
    int32_t number = 0;
    for (const Extent& extent : extents) {
      if (!Overlap(county_extent, extent))
        continue;
      const double south = std::max(county_extent.south, extent.south);
      const double north = std::min(county_extent.north, extent.north);
      const double west = std::max(county_extent.west, extent.west);
      const double east = std::min(county_extent.east, extent.east);
      // Rows start at the grid line at or above the north edge: north 0.41 gives ceil(10.25) ×
      // 0.04 = 0.44. Columns start at the grid line at or below the west edge.
      for (double top = std::ceil(north / kTractHeight) * kTractHeight; top > south;
           top -= kTractHeight) {
        for (double left = std::floor(west / kTractWidth) * kTractWidth; left < east;
             left += kTractWidth) {
          // Each grid cell is trimmed to the shared part of the county's extent and the extract's
          // extent before it is cut by the county's rings.
          const Extent cell{std::max(top - kTractHeight, south), std::max(left, west),
                            std::min(top, north), std::min(left + kTractWidth, east)};
          engine::Area tract{
              engine::kTypeCensusTract, {}, PartsInside(RectangleOf(cell), county.rings), {}, 0};
          // The engine places an area at the middle of its extent and finds a county's tracts
          // there: a sliver along the border whose middle lies in the next county is left out.
          if (tract.rings.empty() || !engine::Inside(county, engine::MiddleOf(tract)))
            continue;
          ++number;
          char code[16];
          // County code "06037" and tract 3 give "06037000300", and the name "3.00".
          std::snprintf(code, sizeof code, "%s%06d", county.code.c_str(), number * 100);
          tract.name = std::to_string(number) + ".00";
          tract.code = code;
          tracts.push_back(std::move(tract));
        }
      }
    }
  }
  return tracts;
}

}  // namespace world_builder
