// The engine's work on small worlds made for each case: routes with one-way roads and turn
// restrictions, zones that follow the roads, street names in their written forms, and odd worlds
// that must neither crash nor hang.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "outside/engine/drive_time_zone.h"
#include "outside/engine/road_network.h"
#include "outside/engine/route_plan.h"
#include "outside/engine/street_names.h"
#include "outside/engine/world_file.h"
#include "outside/engine/world_index.h"

namespace engine_test {
namespace {

using engine::LatLon;

std::shared_ptr<const engine::World> WorldOf(const std::string& records) {
  const engine::WorldLoad load =
      engine::ParseWorld("MAPWORLD 1\nregion\tUSA\n" + records, "test.mad");
  EXPECT_TRUE(load.world) << load.error;
  return load.world;
}

std::string Road(const std::string& name, int one_way, const std::string& points) {
  return "road\t5\t" + name + "\t" + std::to_string(one_way) + "\t\t\t\t\t\t" + points + "\n";
}

// The road names a route drives, in order.
std::vector<std::string> RoadsDriven(const engine::WorldIndex& index, const LatLon& from,
                                     const LatLon& to, std::string* error) {
  const std::optional<engine::RoutePlan> plan =
      engine::PlanRoute(index, engine::kDefaultSpeedsKmh, {{from, "A", 0}, {to, "B", 0}}, error);
  std::vector<std::string> roads;
  if (plan) {
    for (const engine::RouteStep& step : plan->steps) {
      if (!step.road.empty())
        roads.push_back(step.road);
    }
  }
  return roads;
}

// A square block: South (west to east), East (south to north), North (east to west) and West
// (north to south), and Spur going on east from the south-east corner.
std::string Block(int south_one_way) {
  return Road("South", south_one_way, "0 0, 0 0.01") + Road("East", 0, "0 0.01, 0.01 0.01") +
         Road("North", 0, "0.01 0.01, 0.01 0") + Road("West", 0, "0.01 0, 0 0") +
         Road("Spur", 0, "0 0.01, 0 0.02");
}

// The roads a route drives across the block, with South one-way or not and with a turn
// restriction or none.
std::vector<std::string> AcrossTheBlock(int south_one_way,
                                        std::optional<engine::TurnRestriction> restriction,
                                        const LatLon& from, const LatLon& to) {
  auto world = std::make_shared<engine::World>(*WorldOf(Block(south_one_way)));
  if (restriction)
    world->turn_restrictions.push_back(*restriction);
  const std::shared_ptr<const engine::World> shared = world;
  std::string error;
  std::vector<std::string> roads = RoadsDriven(*engine::IndexOf(shared), from, to, &error);
  EXPECT_FALSE(roads.empty()) << error;
  return roads;
}

TEST(WorldIndexTest, RoutesKeepToOneWayRoadsAndTurnRestrictions) {
  const LatLon on_west{0.005, 0}, on_spur{0, 0.015};
  constexpr int32_t kSouth = 0, kEast = 1, kSpur = 4;
  using Roads = std::vector<std::string>;
  const struct {
    int south_one_way;
    std::optional<engine::TurnRestriction> restriction;
    LatLon from, to;
    Roads driven;
  } cases[] = {
      {0, std::nullopt, on_west, on_spur, {"West", "South", "Spur"}},
      // South may be driven westwards only: round the block.
      {-1, std::nullopt, on_west, on_spur, {"West", "North", "East", "Spur"}},
      // No turn from South onto Spur: round the block, arriving at Spur by East.
      {0,
       engine::TurnRestriction{kSouth, kSpur, false},
       on_west,
       on_spur,
       {"West", "North", "East", "Spur"}},
      // The other way the restriction does not apply.
      {0,
       engine::TurnRestriction{kSouth, kSpur, false},
       on_spur,
       on_west,
       {"Spur", "South", "West"}},
      // From Spur only onto East: round the block.
      {0,
       engine::TurnRestriction{kSpur, kEast, true},
       on_spur,
       on_west,
       {"Spur", "East", "North", "West"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AcrossTheBlock(c.south_one_way, c.restriction, c.from, c.to), c.driven)
        << c.south_one_way << " " << c.restriction.has_value();
  }
}

TEST(WorldIndexTest, PlacesThatNoRoadJoinsHaveNoRoute) {
  const auto world = WorldOf(Road("Island", 0, "0 0, 0 0.01") + Road("Main", 0, "1 0, 1 0.01"));
  std::string error;
  EXPECT_TRUE(RoadsDriven(*engine::IndexOf(world), {0, 0.005}, {1, 0.005}, &error).empty());
  EXPECT_EQ(error,
            "Unable to get directions: no road leads from the stop \"A\" to the stop \"B\".");
}

// Inside a ring by the even-odd rule.
bool Inside(const std::vector<LatLon>& ring, const LatLon& point) {
  bool inside = false;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    if ((ring[i].latitude > point.latitude) != (ring[j].latitude > point.latitude) &&
        point.longitude < (ring[j].longitude - ring[i].longitude) *
                                  (point.latitude - ring[i].latitude) /
                                  (ring[j].latitude - ring[i].latitude) +
                              ring[i].longitude) {
      inside = !inside;
    }
  }
  return inside;
}

bool Crosses(const LatLon& a, const LatLon& b, const LatLon& c, const LatLon& d) {
  const auto side = [](const LatLon& o, const LatLon& p, const LatLon& q) {
    const double cross = (p.longitude - o.longitude) * (q.latitude - o.latitude) -
                         (p.latitude - o.latitude) * (q.longitude - o.longitude);
    return (cross > 0) - (cross < 0);
  };
  return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

TEST(WorldIndexTest, ZonesFollowTheRoadsReachedWithHolesWhereNoneLead) {
  // Two roads crossing at the origin, 4 km each way, and a loop of roads (4 km north-south,
  // 2 km across) at the east end; 20 minutes at 40 km/h reach all of them.
  const auto world = WorldOf(
      Road("Across", 0, "0 -0.036, 0 0, 0 0.036") + Road("Up", 0, "-0.036 0, 0 0, 0.036 0") +
      Road("Loop", 0, "0 0.036, 0.018 0.036, 0.018 0.054, -0.018 0.054, -0.018 0.036, 0 0.036"));
  std::string error;
  const std::optional<engine::ZoneOutline> zone =
      engine::DriveTimeZone(*engine::IndexOf(world), engine::kDefaultSpeedsKmh, {0, 0}, 20, &error);
  ASSERT_TRUE(zone) << error;
  const std::vector<LatLon>& outline = zone->outline;
  for (const LatLon& reached :
       {LatLon{0, 0.03}, LatLon{0.03, 0}, LatLon{-0.03, 0}, LatLon{0.018, 0.045}}) {
    EXPECT_TRUE(Inside(outline, reached)) << reached.latitude << " " << reached.longitude;
  }
  // Between the crossing roads, 1.5 km from either: outside (a hull would hold it).
  EXPECT_FALSE(Inside(outline, {0.015, 0.015}));
  // Inside the loop: a hole.
  ASSERT_EQ(zone->holes.size(), 1u);
  EXPECT_TRUE(Inside(zone->holes[0], {0, 0.045}));
  // No side of the outline crosses another.
  for (size_t i = 0; i < outline.size(); ++i) {
    for (size_t j = i + 2; j < outline.size(); ++j) {
      if (i == 0 && j + 1 == outline.size())
        continue;
      EXPECT_FALSE(
          Crosses(outline[i], outline[i + 1], outline[j], outline[(j + 1) % outline.size()]))
          << i << " " << j;
    }
  }
}

TEST(WorldIndexTest, ZonesHugSlantingRoadsWithinTheirMargin) {
  // Two roads leaving the origin at slants, each fully reached: land up to the margin (60 m)
  // beside or beyond a road is inside, land well past it is not.
  const LatLon ends[] = {{0.03, 0.01}, {-0.01, 0.03}};
  const auto world =
      WorldOf(Road("Steep", 0, "0 0, 0.03 0.01") + Road("Flat", 0, "0 0, -0.01 0.03"));
  std::string error;
  const std::optional<engine::ZoneOutline> zone =
      engine::DriveTimeZone(*engine::IndexOf(world), engine::kDefaultSpeedsKmh, {0, 0}, 10, &error);
  ASSERT_TRUE(zone) << error;
  constexpr double kKmPerDegree = 111.32;  // at the equator, both ways
  for (const LatLon& end : ends) {
    const double length = std::hypot(end.latitude, end.longitude);
    const LatLon along{end.latitude / length, end.longitude / length};
    // A point at a share of the road, then some kilometres across it and beyond it.
    const auto at = [&](double share, double across_km, double beyond_km) {
      const double across = across_km / kKmPerDegree, beyond = beyond_km / kKmPerDegree;
      return LatLon{share * end.latitude - across * along.longitude + beyond * along.latitude,
                    share * end.longitude + across * along.latitude + beyond * along.longitude};
    };
    for (const double across_km : {0.025, -0.025}) {
      EXPECT_TRUE(Inside(zone->outline, at(0.5, across_km, 0))) << end.latitude << " " << across_km;
      EXPECT_FALSE(Inside(zone->outline, at(0.5, 6 * across_km, 0)))
          << end.latitude << " " << across_km;
    }
    EXPECT_TRUE(Inside(zone->outline, at(1, 0, 0.025))) << end.latitude;
    EXPECT_FALSE(Inside(zone->outline, at(1, 0, 0.15))) << end.latitude;
  }
}

TEST(WorldIndexTest, ZonesComeOutTheSameWhateverZoneCameBefore) {
  // Zones keep their working memory from one to the next: a zone on a world of more roads, or
  // one that reaches nothing but its start, must leave nothing behind for the next.
  const auto cross = engine::IndexOf(WorldOf(Road("Across", 0, "0 -0.036, 0 0, 0 0.036") +
                                             Road("Up", 0, "-0.036 0, 0 0, 0.036 0")));
  // A town of 8 by 8 blocks, its streets meeting at every crossing.
  std::string town_roads;
  for (int line = 0; line <= 8; ++line) {
    std::string street, avenue;
    for (int crossing = 0; crossing <= 8; ++crossing) {
      const std::string at = std::to_string(line * 0.005),
                        across = std::to_string(crossing * 0.005);
      street += (crossing ? ", " : "") + at + " " + across;
      avenue += (crossing ? ", " : "") + across + " " + at;
    }
    town_roads += Road("Street", 0, street) + Road("Avenue", 0, avenue);
  }
  const auto town = engine::IndexOf(WorldOf(town_roads));
  std::string error;
  // Every corner of every ring, in order.
  const auto corners = [&](const engine::WorldIndex& index, double minutes) {
    std::vector<double> degrees;
    const std::optional<engine::ZoneOutline> zone =
        engine::DriveTimeZone(index, engine::kDefaultSpeedsKmh, {0.001, 0.001}, minutes, &error);
    EXPECT_TRUE(zone) << error;
    const auto add = [&degrees](const std::vector<LatLon>& ring) {
      for (const LatLon& corner : ring)
        degrees.insert(degrees.end(), {corner.latitude, corner.longitude});
    };
    if (zone) {
      add(zone->outline);
      for (const std::vector<LatLon>& hole : zone->holes) {
        degrees.push_back(-1);  // between rings
        add(hole);
      }
    }
    return degrees;
  };
  const std::vector<double> cross_first = corners(*cross, 5);
  const std::vector<double> town_first = corners(*town, 5);
  EXPECT_GT(std::count(town_first.begin(), town_first.end(), -1), 10);  // blocks are holes
  EXPECT_FALSE(corners(*cross, 0).empty());                             // the start alone
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(corners(*cross, 5), cross_first);
    EXPECT_EQ(corners(*town, 5), town_first);
  }
}

TEST(WorldIndexTest, StreetNamesCompareInEveryWrittenForm) {
  const std::pair<const char*, const char*> same[] = {
      {"N. Main Street", "north main st"},
      {"MAIN AVENUE", "Main Ave."},
      {"First Ave NE", "1st Avenue Northeast"},
      {"O'Brien Blvd", "OBrien Boulevard"},
      {"  Elm   Rd ", "elm road"},
  };
  for (const auto& [a, b] : same) {
    EXPECT_EQ(engine::NormalizedStreetName(a), engine::NormalizedStreetName(b)) << a;
  }
  EXPECT_NE(engine::NormalizedStreetName("Main St"), engine::NormalizedStreetName("Main Ave"));

  const auto world =
      WorldOf(Road("Main St", 0, "0 0, 0 0.01") + Road("Maple Ave", 0, "0 0.01, 0 0.02") +
              Road("Market St", 0, "0 0.02, 0 0.03"));
  const engine::StreetIndex& streets = engine::IndexOf(world)->streets;
  using Names = std::vector<std::string>;
  EXPECT_EQ(streets.NearMisses("mian st", 1), Names{"main st"});
  EXPECT_EQ(streets.NearMisses("main ave", 1), Names{"main st"});
  EXPECT_EQ(streets.NearMisses("oak st", 3), Names{});
}

TEST(WorldIndexTest, OddWorldsNeitherCrashNorHang) {
  // A road of no length, a road whose points repeat, one with a point back on itself, and an
  // area whose outline crosses itself.
  const auto world =
      WorldOf("area\t8\tBow\t0 0, 0.01 0.01, 0 0.01, 0.01 0\n" + Road("Dot", 0, "0 0, 0 0") +
              Road("Stutter", 0, "0 0, 0 0, 0 0.01, 0 0.01, 0 0.01") +
              Road("Back", 1, "0 0.01, 0.01 0.01, 0 0.01"));
  const auto index = engine::IndexOf(world);
  std::string error;
  EXPECT_TRUE(engine::NearestRoadPoint(*index, {0.0001, 0.005}));
  EXPECT_FALSE(RoadsDriven(*index, {0, 0.002}, {0.005, 0.01}, &error).empty()) << error;
  EXPECT_TRUE(engine::DriveTimeZone(*index, engine::kDefaultSpeedsKmh, {0, 0}, 5, &error));
  EXPECT_EQ(index->spatial.AreasAt(index->world, {0.005, 0.001}).size(), 1u);  // in a lobe
  // A world without roads: nothing to snap to.
  const auto empty = WorldOf("area\t8\tTown\t0 0, 0 1, 1 1\n");
  EXPECT_FALSE(engine::NearestRoadPoint(*engine::IndexOf(empty), {0.5, 0.5}));
}

}  // namespace
}  // namespace engine_test
