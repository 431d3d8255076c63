/*
 * Builds a square street grid of 100 m blocks from a given south-west corner. Each line in both
 * directions gets one road record per block. Postal and city squares and whole-grid areas cover
 * the grid, and places sit at regular crossings. GridOf chooses the line count from the requested
 * record count and the degree steps from the block length, and every position is read through the
 * Grid it returns. SyntheticCrossing and SyntheticAddress rebuild that grid, so called with the
 * same arguments they give a crossing of the world and the address of the place on the block
 * starting there.
 */
#include "outside/engine/builder/synthetic_world.h"

#include <cmath>
#include <numbers>
#include <string>

#include "outside/engine/builder/place_categories.h"

namespace world_builder {

namespace {

constexpr double kBlockKm = 0.1;
// Kilometres per degree of latitude on a sphere of radius 6378.15 km, about 111.32, so a block is
// about 0.000898° of latitude.
constexpr double kKmPerDegree = 6378.15 * std::numbers::pi / 180;
constexpr int32_t kBlocksPerCity = 100;       // 10 km
constexpr int32_t kBlocksPerPostalArea = 50;  // 5 km
constexpr int32_t kBlocksPerPlace = 7;        // a place at every seventh crossing of each line

// 50 names times the 15 types below give 750 north-south names before any repeat.
constexpr const char* kNames[] = {
    "Aspen",    "Birch",   "Cedar",    "Dogwood",  "Elm",      "Fir",       "Ginkgo",   "Hawthorn",
    "Ironwood", "Juniper", "Kapok",    "Linden",   "Maple",    "Nutmeg",    "Oak",      "Pine",
    "Quince",   "Redwood", "Spruce",   "Tamarack", "Umbrella", "Walnut",    "Willow",   "Yew",
    "Alder",    "Beech",   "Chestnut", "Cypress",  "Hazel",    "Hickory",   "Laurel",   "Magnolia",
    "Mulberry", "Olive",   "Palm",     "Poplar",   "Rowan",    "Sassafras", "Sycamore", "Teak",
    "Acacia",   "Banyan",  "Catalpa",  "Ebony",    "Holly",    "Larch",     "Locust",   "Mahogany",
    "Myrtle",   "Sequoia"};
constexpr const char* kAvenueTypes[] = {"Ave", "Blvd", "Dr",  "Way", "Ln",  "Ct",   "Pl",  "Pkwy",
                                        "Ter", "Trl",  "Cir", "Row", "Run", "Path", "Loop"};

// 11 to 13 take "th" whatever their last digit: 112 gives "112th", 22 gives "22nd".
std::string Ordinal(int32_t number) {
  const int32_t last_two = number % 100;
  const char* suffix = "th";
  if (last_two < 11 || last_two > 13) {
    suffix = number % 10 == 1 ? "st" : number % 10 == 2 ? "nd" : number % 10 == 3 ? "rd" : "th";
  }
  return std::to_string(number) + suffix;
}

// Streets running east-west are numbered, those running north-south named.
std::string StreetName(bool east_west, int32_t line) {
  if (east_west)
    return Ordinal(line + 1) + " St";
  constexpr int32_t kNameCount = std::size(kNames);
  return std::string(kNames[line % kNameCount]) + " " +
         kAvenueTypes[(line / kNameCount) % std::size(kAvenueTypes)];
}

int32_t ClassOfLine(int32_t line) {
  if (line % 50 == 25)
    return 3;
  if (line % 10 == 5)
    return 4;
  return 5;
}

// Rows step north in latitude and columns step east in longitude; lines is the count of lines in
// each direction.
struct Grid {
  engine::LatLon south_west;
  int32_t lines;
  double step_latitude;
  double step_longitude;
  engine::LatLon At(int32_t column, int32_t row) const {
    return {south_west.latitude + row * step_latitude,
            south_west.longitude + column * step_longitude};
  }
  // The corners run counter-clockwise from the south-west.
  std::vector<engine::LatLon> Rectangle(int32_t column, int32_t row, int32_t columns,
                                        int32_t rows) const {
    return {At(column, row), At(column + columns, row), At(column + columns, row + rows),
            At(column, row + rows)};
  }
};

// The squares are 1-based, row first: column 250, row 30 gives "Gridton 1-3".
std::string CityName(int32_t column, int32_t row) {
  return "Gridton " + std::to_string(row / kBlocksPerCity + 1) + "-" +
         std::to_string(column / kBlocksPerCity + 1);
}

std::string PostalCode(const Grid& grid, int32_t column, int32_t row) {
  // per_row rounds lines / 50 up. With 708 lines it is 15, so column 260, row 120 gives 60000 + 2
  // × 15 + 5 = 60035.
  const int32_t per_row = (grid.lines + kBlocksPerPostalArea - 1) / kBlocksPerPostalArea;
  return std::to_string(60000 + (row / kBlocksPerPostalArea) * per_row +
                        column / kBlocksPerPostalArea);
}

// A square that starts near the north or east edge keeps its full size and so reaches past the
// last line.
void AddAreas(engine::World& world, const Grid& grid) {
  const int32_t span = grid.lines - 1;
  for (int32_t row = 0; row < span; row += kBlocksPerPostalArea) {
    for (int32_t column = 0; column < span; column += kBlocksPerPostalArea) {
      world.areas.push_back(
          {engine::kTypePostalCode,
           PostalCode(grid, column, row),
           {grid.Rectangle(column, row, kBlocksPerPostalArea, kBlocksPerPostalArea)},
           {},
           0});
    }
  }
  for (int32_t row = 0; row < span; row += kBlocksPerCity) {
    for (int32_t column = 0; column < span; column += kBlocksPerCity) {
      world.areas.push_back({engine::kTypeCity,
                             CityName(column, row),
                             {grid.Rectangle(column, row, kBlocksPerCity, kBlocksPerCity)},
                             {},
                             250'000});
    }
  }
  const std::vector<std::vector<engine::LatLon>> whole = {grid.Rectangle(0, 0, span, span)};
  world.areas.push_back({engine::kTypeCounty, "Grid County", whole, "20001", 0});
  world.areas.push_back({engine::kTypeState, "Kansas", whole, "20", 0});
  world.areas.push_back({engine::kTypeCountry, "United States", whole, {}, 0});
  world.areas.push_back({engine::kTypeOther, "GMT-06:00 Central Time", whole, {}, 0});
}

engine::Road Block(const Grid& grid, bool east_west, int32_t line, int32_t block) {
  engine::Road road;
  road.road_class = ClassOfLine(line);
  road.name = StreetName(east_west, line);
  // Every seventh street is one-way, alternately along and against its points.
  if (road.road_class == 5 && line % 7 == 3)
    road.one_way = (line / 7) % 2 == 0 ? 1 : -1;
  // Block 0 holds left 101 to 199 and right 100 to 198: odd numbers on the left, even on the
  // right.
  const int32_t base = 100 * (block + 1);
  road.left = {base + 1, base + 99};
  road.right = {base, base + 98};
  const int32_t column = east_west ? block : line;
  const int32_t row = east_west ? line : block;
  road.city = CityName(column, row);
  road.state = "Kansas";
  road.postal_code = PostalCode(grid, column, row);
  road.points = {grid.At(column, row),
                 east_west ? grid.At(column + 1, row) : grid.At(column, row + 1)};
  return road;
}

Grid GridOf(int64_t road_records, const engine::LatLon& south_west) {
  // 2 n (n - 1) records for n lines each way.
  int32_t lines = 2;
  // Each of the n lines in each direction has n − 1 blocks. For 1,000,000 records, 708 is the
  // first n with 2n(n − 1) ≥ 1,000,000.
  while (2LL * lines * (lines - 1) < road_records)
    ++lines;
  const double step_latitude = kBlockKm / kKmPerDegree;
  // The longitude step is widened by 1 / cos(latitude) so east-west blocks are also 0.1 km at the
  // south edge; at 60°, it is twice the latitude step.
  return {south_west, lines, step_latitude,
          step_latitude / std::cos(south_west.latitude * std::numbers::pi / 180)};
}

}  // namespace

// It rebuilds the grid, so it needs the record count and corner given to SyntheticWorld.
engine::LatLon SyntheticCrossing(int64_t road_records, const engine::LatLon& south_west,
                                 int32_t column, int32_t row) {
  return GridOf(road_records, south_west).At(column, row);
}

std::string SyntheticAddress(int32_t column, int32_t row) {
  // Matches the place address: Block(true, row, column) has left.from 100(column + 1) + 1, plus
  // 50.
  return std::to_string(100 * (column + 1) + 51) + " " + StreetName(true, row);
}

engine::World SyntheticWorld(int64_t road_records, const engine::LatLon& south_west) {
  const Grid grid = GridOf(road_records, south_west);
  const int32_t lines = grid.lines;
  const double step_latitude = grid.step_latitude;
  engine::World world;
  world.region = "USA";
  world.country = "United States";
  world.categories = PlaceCategories();
  AddAreas(world, grid);
  // The exact record count: two directions, lines lines, lines − 1 blocks each.
  world.roads.reserve(2LL * lines * (lines - 1));
  for (const bool east_west : {true, false}) {
    for (int32_t line = 0; line < lines; ++line) {
      for (int32_t block = 0; block + 1 < lines; ++block)
        world.roads.push_back(Block(grid, east_west, line, block));
    }
  }
  const auto& categories = PlaceCategories();
  // The last line is excluded because a place needs the east-west block that starts at its
  // crossing.
  for (int32_t row = 0; row + 1 < lines; row += kBlocksPerPlace) {
    for (int32_t column = 0; column + 1 < lines; column += kBlocksPerPlace) {
      const engine::Road block = Block(grid, true, row, column);
      // The category cycles through the list by diagonal index, so neighbours along a row get
      // consecutive categories.
      const engine::PlaceCategory& category =
          categories[(row / kBlocksPerPlace + column / kBlocksPerPlace) % categories.size()];
      engine::Place place;
      place.category = category.name;
      place.name = category.name + " " + std::to_string(world.places.size() + 1);
      // A tenth of a block, about 10 m, north of the block's midpoint.
      place.position = {block.points[0].latitude + step_latitude / 10,
                        (block.points[0].longitude + block.points[1].longitude) / 2};
      place.address = {std::to_string(block.left.from + 50) + " " + block.name, block.city,
                       block.state, block.postal_code, world.country};
      world.places.push_back(std::move(place));
    }
  }
  return world;
}

}  // namespace world_builder
