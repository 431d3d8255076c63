/*
 * Builds, as one text, a world file for a square street grid: a header, area records for postal
 * squares and town squares, one padded square shared by three outer levels, then a road record per
 * block side and a sparse set of places. Every coordinate, name, road class, town and postal code
 * comes from a block's column and row, so a given size always yields the same text.
 */
#include "benchmarks/synthetic_world.h"

#include <cstdio>

namespace benchmarks {

namespace {

constexpr double kSouth = 39.9;
constexpr double kWest = -83.2;
constexpr double kRowDegrees = 0.002;      // about 222 m
constexpr double kColumnDegrees = 0.0026;  // about 221 m at 40° north
// Town and postal areas are squares of this many blocks on a side, counted from corner (0, 0).
constexpr int kTownBlocks = 50;
constexpr int kPostalBlocks = 25;

// Ordinals: 11 to 13 of each hundred take "th", so 12 gives "12th" and 22 gives "22nd".
std::string Ordinal(int n) {
  const int last = n % 10;
  const bool teen = n % 100 >= 11 && n % 100 <= 13;
  const char* suffix = teen ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
  return std::to_string(n) + suffix;
}

// Road class by street index: 0, 100 and 200 give 3; 20, 40 and 60 give 4; the rest give 5.
int ClassOf(int line) {
  return line % 100 == 0 ? 3 : line % 20 == 0 ? 4 : 5;
}

std::string Position(double latitude, double longitude) {
  char text[48];
  std::snprintf(text, sizeof text, "%.6f %.6f", latitude, longitude);
  return text;
}

std::string Square(double south, double west, double north, double east) {
  return Position(south, west) + ", " + Position(south, east) + ", " + Position(north, east) +
         ", " + Position(north, west);
}

std::string TownOf(int column, int row) {
  return "Town " + std::to_string(column / kTownBlocks) + "-" + std::to_string(row / kTownBlocks);
}

// across is one more than the count of full postal squares per row, so an avenue at column ==
// blocks still gets its own code. With 100 blocks, across is 5, and column 60 of row 30 gives
// 43000 + 1 * 5 + 2 = 43007.
std::string PostalOf(int column, int row, int blocks) {
  const int across = (blocks + kPostalBlocks) / kPostalBlocks;
  return std::to_string(43000 + (row / kPostalBlocks) * across + column / kPostalBlocks);
}

}  // namespace

GridCorner SyntheticCorner(int column, int row) {
  return {kSouth + row * kRowDegrees, kWest + column * kColumnDegrees};
}

// House number 51 of the block side that ends at this corner's column: column 5, row 5 gives "551
// 6th St", inside the 501-599 range of the side from column 4 to 5.
std::string SyntheticAddress(int column, int row) {
  return std::to_string(column * 100 + 51) + " " + Ordinal(row + 1) + " St";
}

std::string SyntheticGridWorld(int blocks) {
  std::string text = "MAPWORLD 1\nregion\tUSA\ncountry\tUnited States\ncategory\tRestaurants\t1\n";
  text.reserve(static_cast<size_t>(blocks) * blocks * 260);
  const GridCorner far = SyntheticCorner(blocks, blocks);
  for (int row = 0; row < blocks; row += kPostalBlocks) {
    for (int column = 0; column < blocks; column += kPostalBlocks) {
      const GridCorner a = SyntheticCorner(column, row);
      const GridCorner b = SyntheticCorner(column + kPostalBlocks, row + kPostalBlocks);
      text += "area\t12\t" + PostalOf(column, row, blocks) + "\t" +
              Square(a.latitude, a.longitude, b.latitude, b.longitude) + "\n";
    }
  }
  for (int row = 0; row < blocks; row += kTownBlocks) {
    for (int column = 0; column < blocks; column += kTownBlocks) {
      const GridCorner a = SyntheticCorner(column, row);
      const GridCorner b = SyntheticCorner(column + kTownBlocks, row + kTownBlocks);
      text += "area\t8\t" + TownOf(column, row) + "\t" +
              Square(a.latitude, a.longitude, b.latitude, b.longitude) + "\n";
    }
  }
  // One square, 0.01 degree beyond the grid on each side, serves all three outer area records.
  const std::string all =
      Square(kSouth - 0.01, kWest - 0.01, far.latitude + 0.01, far.longitude + 0.01);
  text += "area\t17\tGrid County\t" + all + "\narea\t18\tOhio\t" + all +
          "\narea\t2\tUnited States\t" + all + "\n";
  // Streets: a record per block side, from its west (south) corner, with a point in its middle.
  for (int row = 0; row <= blocks; ++row) {
    const std::string name = Ordinal(row + 1) + " St";
    const int road_class = ClassOf(row);
    // Only class-5 streets can be one-way: rows 3, 10 and 17 are, but row 80 (80 % 7 == 3) is
    // class 4 and stays two-way.
    const char* one_way = row % 7 == 3 && road_class == 5 ? "1" : "0";
    for (int column = 0; column < blocks; ++column) {
      const GridCorner a = SyntheticCorner(column, row);
      const GridCorner b = SyntheticCorner(column + 1, row);
      // The side from column c to c + 1 numbers from (c + 1) * 100, so column 0 has 101-199 in the
      // first range and 100-198 in the second.
      const int base = (column + 1) * 100;
      // Town and postal code come from the side's west corner, so a street on row 50 falls in town
      // row 1.
      text += "road\t" + std::to_string(road_class) + "\t" + name + "\t" + one_way + "\t" +
              std::to_string(base + 1) + "-" + std::to_string(base + 99) + "\t" +
              std::to_string(base) + "-" + std::to_string(base + 98) + "\t" + TownOf(column, row) +
              "\tOhio\t" + PostalOf(column, row, blocks) + "\t" +
              Position(a.latitude, a.longitude) + ", " +
              Position(a.latitude, (a.longitude + b.longitude) / 2) + ", " +
              Position(b.latitude, b.longitude) + "\n";
    }
  }
  for (int column = 0; column <= blocks; ++column) {
    const std::string name = Ordinal(column + 1) + " Ave";
    const int road_class = ClassOf(column);
    for (int row = 0; row < blocks; ++row) {
      const GridCorner a = SyntheticCorner(column, row);
      const GridCorner b = SyntheticCorner(column, row + 1);
      const int base = (row + 1) * 100;
      text += "road\t" + std::to_string(road_class) + "\t" + name + "\t0\t" +
              std::to_string(base + 1) + "-" + std::to_string(base + 99) + "\t" +
              std::to_string(base) + "-" + std::to_string(base + 98) + "\t" + TownOf(column, row) +
              "\tOhio\t" + PostalOf(column, row, blocks) + "\t" +
              Position(a.latitude, a.longitude) + ", " +
              Position((a.latitude + b.latitude) / 2, a.longitude) + ", " +
              Position(b.latitude, b.longitude) + "\n";
    }
  }
  // Places start at corner (5, 5) and step ten blocks, so 100 blocks give 10 by 10 = 100 places.
  // Each sits 0.0003 degree north of its corner and half a column east.
  for (int row = 5; row < blocks; row += 10) {
    for (int column = 5; column < blocks; column += 10) {
      const GridCorner a = SyntheticCorner(column, row);
      text += "place\tRestaurants\tCafe " + std::to_string(column) + "-" + std::to_string(row) +
              "\t" + Position(a.latitude + 0.0003, a.longitude + 0.0013) + "\t" +
              SyntheticAddress(column, row) + "\t" + TownOf(column, row) + "\tOhio\t" +
              PostalOf(column, row, blocks) + "\n";
    }
  }
  return text;
}

}  // namespace benchmarks
