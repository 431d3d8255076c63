/*
 * A world is built in a fixed order. First the area sources are read. Then each extract is read,
 * split at junctions and appended. Next the areas derived from seats and counties are joined to
 * the source areas and sorted by rank. Last, each road and place is tagged with the city, state
 * and postal code under it, and then streets are numbered. Progress runs from 0 to 0.6 across the
 * extracts, then reports 0.7, 0.85, 0.92 and 0.95.
 */
#include "outside/engine/builder/build_world.h"

#include <algorithm>

#include "outside/engine/area_geometry.h"
#include "outside/engine/builder/address_ranges.h"
#include "outside/engine/builder/area_sources.h"
#include "outside/engine/builder/derived_areas.h"
#include "outside/engine/builder/osm_extract.h"
#include "outside/engine/builder/place_categories.h"
#include "outside/engine/builder/road_split.h"

namespace world_builder {

const char kOdblAttribution[] =
    "Roads and places: (c) OpenStreetMap contributors, available under the Open Database Licence\n"
    "(ODbL) 1.0, https://www.openstreetmap.org/copyright. This world is a database derived from\n"
    "OpenStreetMap and is available under the ODbL as well.";

namespace {

constexpr double kExtentMargin = 0.02;  // degrees around an extract's roads

// Smallest first: what lies under a point is listed in the order of the areas.
int RankOfType(int32_t type) {
  // A type not in the list gets rank 10, after every listed type.
  constexpr int32_t kOrder[] = {engine::kTypePostalCode,     engine::kTypeCensusTract,
                                engine::kTypeCity,           engine::kTypeWater,
                                engine::kTypeCounty,         engine::kTypeMetroArea,
                                engine::kTypeState,          engine::kTypeCensusRegion,
                                engine::kTypeEuropeanRegion, engine::kTypeCountry};
  const auto found = std::find(std::begin(kOrder), std::end(kOrder), type);
  return static_cast<int>(found - std::begin(kOrder));
}

// Finds the area of a type holding a point, checking the areas' extents first.
class AreaLocator {
 public:
  // Only a reference to the areas is kept, so the vector must outlive the locator and stay
  // unchanged; one extent is computed per area, in the same order.
  explicit AreaLocator(const std::vector<engine::Area>& areas) : areas_(areas) {
    for (const engine::Area& area : areas)
      extents_.push_back(ExtentOf(area.rings));
  }

  // The first area of the type, in vector order, whose extent and outline both hold the point
  // gives the name; none gives an empty name. The cheap extent test runs before Inside.
  std::string NameAt(int32_t type, const engine::LatLon& point) const {
    for (size_t index = 0; index < areas_.size(); ++index) {
      if (areas_[index].type == type && extents_[index].Holds(point) &&
          engine::Inside(areas_[index], point)) {
        return areas_[index].name;
      }
    }
    return {};
  }

 private:
  const std::vector<engine::Area>& areas_;
  std::vector<Extent> extents_;
};

engine::LatLon MiddlePoint(const engine::Road& road) {
  // An odd count gives the middle point; an even count averages the two middle points (4 points:
  // the mean of points 1 and 2). At least one point is needed.
  const size_t middle = road.points.size() / 2;
  if (road.points.size() % 2 != 0)
    return road.points[middle];
  const engine::LatLon& a = road.points[middle - 1];
  const engine::LatLon& b = road.points[middle];
  return {(a.latitude + b.latitude) / 2, (a.longitude + b.longitude) / 2};
}

Extent ExtentOfRoads(const std::vector<engine::Road>& roads) {
  std::vector<Ring> lines;
  for (const engine::Road& road : roads)
    lines.push_back(road.points);
  // The 0.02-degree margin lets seats and counties just past the outermost roads still fall in the
  // extent.
  return ExtentOf(lines).Widened(kExtentMargin);
}

engine::Place PlaceOf(const OsmPlace& osm) {
  engine::Place place;
  place.category = osm.category;
  place.name = osm.name;
  place.position = osm.position;
  // A street address is set only when both a house number and a street are given; otherwise it
  // stays empty.
  if (osm.house_number > 0 && !osm.street.empty())
    place.address.street = std::to_string(osm.house_number) + " " + osm.street;
  return place;
}

}  // namespace

engine::World BuildWorld(const WorldSources& sources, Progress& progress) {
  AreaSources area_sources = ReadAreaSources(sources.areas, sources.seats);
  engine::World world;
  world.region = area_sources.areas.region;
  world.country = area_sources.areas.country;
  world.categories = PlaceCategories();
  std::vector<Extent> extents;
  std::vector<OsmHouseNumber> house_numbers;
  // Each extract gets an equal slice of the first 0.6: two extracts report over 0 to 0.3 and 0.3
  // to 0.6. The max with 1 keeps the division defined when there are no extracts.
  const double share = 0.6 / static_cast<double>(std::max<size_t>(sources.extracts.size(), 1));
  for (size_t index = 0; index < sources.extracts.size(); ++index) {
    const double start = static_cast<double>(index) * share;
    OsmExtract extract = ReadOsmExtract(sources.extracts[index], progress, start, start + share);
    SplitRoads split = SplitAtJunctions(extract);
    extents.push_back(ExtentOfRoads(split.roads));
    // Restrictions index roads by position in the world, so the extract's indices shift by the
    // roads already present; the offset must be taken before this extract's roads are appended.
    const auto offset = static_cast<int32_t>(world.roads.size());
    for (engine::TurnRestriction restriction : split.restrictions) {
      restriction.from_road += offset;
      restriction.to_road += offset;
      world.turn_restrictions.push_back(restriction);
    }
    std::move(split.roads.begin(), split.roads.end(), std::back_inserter(world.roads));
    std::move(extract.house_numbers.begin(), extract.house_numbers.end(),
              std::back_inserter(house_numbers));
    for (const OsmPlace& place : extract.places)
      world.places.push_back(PlaceOf(place));
  }

  // Derived areas need the extents of every extract, so they wait until all extracts are read.
  world.areas = SeatAreas(area_sources, extents);
  progress.Report(0.7);
  std::vector<engine::Area> tracts = CensusTracts(area_sources.areas.areas, extents);
  std::move(tracts.begin(), tracts.end(), std::back_inserter(world.areas));
  std::move(area_sources.areas.areas.begin(), area_sources.areas.areas.end(),
            std::back_inserter(world.areas));
  // stable_sort keeps the order of seat areas, tracts and source areas among areas of the same
  // rank.
  std::stable_sort(world.areas.begin(), world.areas.end(),
                   [](const engine::Area& a, const engine::Area& b) {
                     return RankOfType(a.type) < RankOfType(b.type);
                   });
  progress.Report(0.85);

  // The locator is built only after every area is added and sorted, because it keeps a reference
  // to world.areas.
  const AreaLocator locator(world.areas);
  for (engine::Road& road : world.roads) {
    // A road is placed by its middle point, so a road crossing a border takes the names on its
    // middle's side.
    const engine::LatLon middle = MiddlePoint(road);
    road.city = locator.NameAt(engine::kTypeCity, middle);
    road.state = locator.NameAt(engine::kTypeState, middle);
    road.postal_code = locator.NameAt(engine::kTypePostalCode, middle);
  }
  for (engine::Place& place : world.places) {
    place.address.city = locator.NameAt(engine::kTypeCity, place.position);
    place.address.state = locator.NameAt(engine::kTypeState, place.position);
    place.address.postal_code = locator.NameAt(engine::kTypePostalCode, place.position);
    place.address.country = world.country;
  }
  progress.Report(0.92);
  // Streets are grouped by name, city, state and postal area, so numbering has to follow the
  // tagging of roads.
  NumberStreets(world.roads, house_numbers);
  progress.Report(0.95);
  return world;
}

}  // namespace world_builder
