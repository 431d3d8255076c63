// Building engine worlds from OpenStreetMap data: a small hand-made extract shows the roads cut
// at junctions, their tags, turn restrictions, address ranges, places and derived areas; bad
// extracts are refused by name and leave no world behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "outside/engine/area_geometry.h"
#include "outside/engine/builder/build_error.h"
#include "outside/engine/builder/build_world.h"
#include "outside/engine/world_file.h"
#include "outside/engine/world_load.h"
#include "tests/support/test_support.h"

namespace engine_test {
namespace {

std::string Fixture(const std::string& name) {
  return std::string(BUILDER_FIXTURES) + "/" + name;
}

world_builder::WorldSources SmallTown(const std::string& extract) {
  return {{extract}, Fixture("small_town_areas.mad"), Fixture("small_town_seats.tsv")};
}

engine::World BuildQuietly(const world_builder::WorldSources& sources) {
  world_builder::Progress progress(true);
  return world_builder::BuildWorld(sources, progress);
}

class SmallTownTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    world_ = new engine::World(BuildQuietly(SmallTown(Fixture("small_town.osm"))));
  }
  static void TearDownTestSuite() { delete world_; }

  static const engine::Road& RoadAt(const std::string& name, double latitude, double longitude) {
    for (const engine::Road& road : world_->roads) {
      const engine::LatLon& a = road.points.front();
      const engine::LatLon& b = road.points.back();
      if (road.name == name && std::min(a.latitude, b.latitude) <= latitude &&
          latitude <= std::max(a.latitude, b.latitude) &&
          std::min(a.longitude, b.longitude) <= longitude &&
          longitude <= std::max(a.longitude, b.longitude)) {
        return road;
      }
    }
    ADD_FAILURE() << "no road " << name << " at " << latitude << " " << longitude;
    return world_->roads.front();
  }

  static int32_t IndexOf(const engine::Road& road) {
    return static_cast<int32_t>(&road - world_->roads.data());
  }

  static engine::World* world_;
};

engine::World* SmallTownTest::world_ = nullptr;

TEST_F(SmallTownTest, RoadsAreCutAtJunctionsWithTheirTags) {
  // Main St and 1st Ave in two records each, the motorway; the footway is not a road.
  ASSERT_EQ(world_->roads.size(), 5u);
  const engine::Road& avenue_north = RoadAt("1st Ave", 40.005, -83.0);
  EXPECT_EQ(avenue_north.road_class, 4);
  EXPECT_EQ(avenue_north.one_way, 1);
  EXPECT_EQ(avenue_north.speed_kmh, 40);  // 25 mph
  EXPECT_EQ(avenue_north.points.size(), 2u) << "the repeated node is one point";
  const engine::Road& motorway = RoadAt("I 70", 40.02, -83.0);
  EXPECT_EQ(motorway.road_class, 1);
  EXPECT_EQ(motorway.one_way, 1);
  EXPECT_EQ(motorway.speed_kmh, 0);
  const engine::Road& main_west = RoadAt("Main St", 40.0, -83.005);
  EXPECT_EQ(main_west.one_way, 0);
  EXPECT_EQ(main_west.city, "Smallton");
  EXPECT_EQ(main_west.state, "Ohio");
  EXPECT_EQ(main_west.postal_code, "43001");
  EXPECT_EQ(RoadAt("Main St", 40.0, -82.995).postal_code, "43002");

  ASSERT_EQ(world_->turn_restrictions.size(), 1u);
  const engine::TurnRestriction& restriction = world_->turn_restrictions[0];
  EXPECT_EQ(restriction.from_road, IndexOf(main_west));
  EXPECT_EQ(restriction.to_road, IndexOf(avenue_north));
  EXPECT_FALSE(restriction.only);
}

TEST_F(SmallTownTest, StreetsAreNumberedByTheRuleOrByTheirHouseNumbers) {
  // 1st Ave's numbers fall northwards, from 901 to 801 on the north part's west side: its
  // south part, without numbers of its own, follows the line through them (1201 at its south
  // end, 951 at its north end), odd numbers on the left going the way they grow (south).
  const engine::Road& avenue_north = RoadAt("1st Ave", 40.005, -83.0);
  EXPECT_EQ(avenue_north.left.from, 901);
  EXPECT_EQ(avenue_north.left.to, 801);
  const engine::Road& avenue_south = RoadAt("1st Ave", 39.995, -83.0);
  EXPECT_NEAR(avenue_south.right.from, 1201, 2);
  EXPECT_NEAR(avenue_south.right.to, 953, 2);
  EXPECT_EQ(avenue_south.right.from % 2, 1);
  EXPECT_EQ(avenue_south.left.from % 2, 0);
  EXPECT_GT(avenue_south.left.from, avenue_south.left.to);
  // The east part of Main St has house numbers 315 and 341B on its north side, its street spelt
  // "Main Street" and "main st.": they give its ranges.
  const engine::Road& main_east = RoadAt("Main St", 40.0, -82.995);
  EXPECT_EQ(main_east.left.from, 315);
  EXPECT_EQ(main_east.left.to, 341);
  EXPECT_EQ(main_east.right.from, 314);
  EXPECT_EQ(main_east.right.to, 342);
  // The diner's own address, 12 Main St on the north side, numbers the west part.
  const engine::Road& main_west = RoadAt("Main St", 40.0, -83.005);
  EXPECT_EQ(main_west.left.from, 12);
  EXPECT_EQ(main_west.left.to, 12);
  // Interstates have no addresses.
  EXPECT_TRUE(RoadAt("I 70", 40.02, -83.0).left.empty());
}

TEST_F(SmallTownTest, PlacesAndDerivedAreasAreThere) {
  ASSERT_EQ(world_->places.size(), 1u);
  const engine::Place& diner = world_->places[0];
  EXPECT_EQ(diner.category, "Restaurants");
  EXPECT_EQ(diner.name, "Main Street Diner");
  EXPECT_EQ(diner.address.street, "12 Main St");
  EXPECT_EQ(diner.address.city, "Smallton");
  EXPECT_EQ(diner.address.postal_code, "43001");

  std::vector<const engine::Area*> tracts;
  for (const engine::Area& area : world_->areas) {
    if (area.type == engine::kTypeCensusTract)
      tracts.push_back(&area);
    if (area.type == engine::kTypeCity) {
      EXPECT_EQ(area.name, "Smallton");
      EXPECT_EQ(area.population, 5000);
    }
  }
  // Tracts cut the county by a grid: numbered from 1.00, coded by county, and every road's
  // middle lies in exactly one of them.
  ASSERT_GE(tracts.size(), 4u);
  EXPECT_EQ(tracts[0]->name, "1.00");
  EXPECT_EQ(tracts[0]->code, "39001000100");
  EXPECT_EQ(tracts[1]->code, "39001000200");
  for (const engine::Road& road : world_->roads) {
    const engine::LatLon middle{(road.points.front().latitude + road.points.back().latitude) / 2,
                                (road.points.front().longitude + road.points.back().longitude) / 2};
    EXPECT_EQ(
        std::count_if(tracts.begin(), tracts.end(),
                      [&](const engine::Area* tract) { return engine::Inside(*tract, middle); }),
        1)
        << road.name;
  }
  // What lies under a point is listed smallest first.
  EXPECT_EQ(world_->areas.front().type, engine::kTypePostalCode);
}

TEST_F(SmallTownTest, TheWorldWrittenReadsBackTheSame) {
  const std::string text = engine::FormatWorld(*world_, world_builder::kOdblAttribution);
  EXPECT_NE(text.find("# Roads and places: (c) OpenStreetMap contributors"), std::string::npos);
  const engine::WorldLoad load = engine::ParseWorld(text, "small.mad");
  ASSERT_TRUE(load.world) << load.error;
  EXPECT_EQ(engine::FormatWorld(*load.world, world_builder::kOdblAttribution), text);
}

TEST(WorldBuilderTest, BadExtractsAreRefusedByNameAndReason) {
  const std::string folder = test_support::ScratchDirectory();
  test_support::WriteFile(folder + "empty.osm.pbf", "");
  test_support::WriteFile(folder + "damaged.osm.pbf", std::string(64, '\x17') + "not a PBF");
  test_support::WriteFile(folder + "truncated.osm",
                          test_support::ReadFile(Fixture("small_town.osm")).substr(0, 900));
  test_support::WriteFile(folder + "no_roads.osm",
                          "<osm version=\"0.6\"><node id=\"1\" lat=\"1\" lon=\"1\"/></osm>\n");
  // A building with a house number but no nodes: nothing to read, and nothing read past its end.
  test_support::WriteFile(folder + "nodeless_way.osm",
                          "<osm version=\"0.6\"><way id=\"1\"><tag k=\"building\" v=\"yes\"/>"
                          "<tag k=\"addr:housenumber\" v=\"1\"/></way></osm>\n");
  const struct {
    std::string file;
    std::string reason;
  } cases[] = {
      {"missing.osm.pbf", "cannot be read"}, {"empty.osm.pbf", "is empty."},
      {"damaged.osm.pbf", "is damaged ("},   {"truncated.osm", "is damaged ("},
      {"no_roads.osm", "has no roads."},     {"nodeless_way.osm", "has no roads."},
  };
  for (const auto& c : cases) {
    try {
      BuildQuietly(SmallTown(folder + c.file));
      ADD_FAILURE() << c.file << " was accepted";
    } catch (const world_builder::BuildError& error) {
      EXPECT_NE(
          std::string(error.what()).find("The OSM extract " + folder + c.file + " " + c.reason),
          std::string::npos)
          << error.what();
    }
  }
}

TEST(WorldBuilderTest, TheProgramWritesAWorldOrNothing) {
  const std::string folder = test_support::ScratchDirectory();
  const std::string sources = " --areas " + Fixture("small_town_areas.mad") + " --seats " +
                              Fixture("small_town_seats.tsv") + " -o " + folder + "world.mad ";
  test_support::WriteFile(folder + "no_roads.osm", "<osm version=\"0.6\"></osm>\n");
  const test_support::ProgramRun refused =
      test_support::RunProgram("engine-build-world", sources + folder + "no_roads.osm");
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.output.find("engine-build-world: The OSM extract " + folder +
                                "no_roads.osm has no roads."),
            std::string::npos)
      << refused.output;
  // Nothing written, not even a temporary file.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files.push_back(entry.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"no_roads.osm"});

  const test_support::ProgramRun built =
      test_support::RunProgram("engine-build-world", sources + Fixture("small_town.osm"));
  EXPECT_EQ(built.exit_code, 0) << built.output;
  EXPECT_NE(built.output.find("0...10...20...30...40...50...60...70...80...90...100 - done.\n"),
            std::string::npos)
      << built.output;
  EXPECT_TRUE(engine::LoadWorldFile(folder + "world.mad").index);
}

}  // namespace
}  // namespace engine_test
