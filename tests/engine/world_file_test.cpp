// Reading region data files: the fixture worlds, and damaged files refused with the line.
#include <gtest/gtest.h>

#include "outside/engine/world_file.h"
#include "outside/engine/world_load.h"
#include "tests/engine/engine_fixture.h"

namespace engine_test {
namespace {

// Loads the usa fixture and checks that the compact world under the returned index keeps the
// file's region, every listed area type, at least ten roads and a country on places. A null index
// means the load failed, and the error text is then printed with the failed assertion.
TEST(WorldFileTest, TheFixtureWorldsHoldEveryKindOfObject) {
  const engine::WorldFileLoad usa = engine::LoadWorldFile(FixtureWorld("usa"));
  ASSERT_TRUE(usa.index) << usa.error;
  const engine::CompactWorld& world = usa.index->world;
  EXPECT_EQ(world.region, "USA");
  // Each listed type must appear on at least one area, -1 among them; the type is streamed into
  // the message so a failure names the missing one.
  for (const int32_t type : {2, 5, 8, 9, 10, 12, 13, 17, 18, -1}) {
    EXPECT_TRUE(std::any_of(world.areas.begin(), world.areas.end(),
                            [type](const engine::Area& area) { return area.type == type; }))
        << type;
  }
  EXPECT_GE(world.roads.size(), 10u);
  // The first place must come back carrying the country "United States".
  EXPECT_EQ(world.places.front().address.country, "United States");
  // Loaded once per file.
  EXPECT_EQ(engine::LoadWorldFile(FixtureWorld("usa")).index, usa.index);

  // A second fixture shows that the region comes from the file itself: "EUR" here, against "USA"
  // above.
  const engine::WorldFileLoad europe = engine::LoadWorldFile(FixtureWorld("eur"));
  ASSERT_TRUE(europe.index) << europe.error;
  EXPECT_EQ(europe.index->world.region, "EUR");
}

// Each case is a whole file's text, parsed under the name "T.mad". The world must be refused, and
// the error must contain the file name followed by the case's reason. Searching with find rather
// than comparing for equality lets the message carry more text after the reason.
TEST(WorldFileTest, DamagedFilesAreRefusedWithTheLine) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::string head = "MAPWORLD 1\nregion\tUSA\ncategory\tShops\t1\n";
  const Case cases[] = {
      {"", "line 1: it does not start with \"MAPWORLD 1\""},
      {"MAPWORLD 1\n", "line 2: the file names no region"},
      {head + "area\tx\tA\t1 1, 2 2, 3 1\n", "line 4: the area type is not a number"},
      {head + "area\t8\tA\t1 1, 2 2\n", "line 4: an area ring needs three points"},
      {head + "area\t8\tA\t91 1, 2 2, 3 1\n", "line 4: an area ring needs three points"},
      {head + "area\t9\tA\t1 1, 2 2, 3 1\t53-033\n", "line 4: an area code is made of digits"},
      {head + "road\t5\tA\t2\t\t\t\t\t\t1 1, 2 2\n", "line 4: the one-way flag must be -1, 0 or 1"},
      {head + "road\t5\tA\t0\t9-\t\t\t\t\t1 1, 2 2\n",
       "line 4: an address range must be \"from-to\" or empty"},
      {head + "road\t5\tA\t0\t\t\t\t\t\t1 1\n", "line 4: a road needs two points"},
      {head + "place\tFood\tA\t1 1\t\t\t\t\n", "line 4: the place's category is not declared"},
      {head + "category\tShops\t0\n", "line 4: a category needs a name of its own"},
      {head + "river\tA\n", "line 4: unknown record \"river\" or wrong field count"},
      {head + "area\t8\tA\t1 1, 2 2, 3 1\t\tmany\n",
       "line 4: a population is a number of inhabitants"},
      {head + "road\t5\tA\t0\t\t\t\t\t\t1 1, 2 2\t0\n",
       "line 4: a road's speed must be 1 to 300 km/h or empty"},
      {head + "road\t5\tA\t0\t\t\t\t\t\t1 1, 2 2\nrestriction\tmaybe\t0\t0\n",
       "line 5: a turn restriction is \"no\" or \"only\" and two road numbers"},
      {head + "restriction\tno\t0\t1\nroad\t5\tA\t0\t\t\t\t\t\t1 1, 2 2\n" +
           "road\t5\tB\t0\t\t\t\t\t\t3 3, 4 4\n",
       "line 4: a turn restriction names two roads that do not meet at an end"},
      {head + "road\t5\tA\t0\t\t\t\t\t\t1 1, 2 2\nrestriction\tonly\t0\t1\n",
       "line 5: a turn restriction names two roads that do not meet at an end"},
  };
  // ParseWorld works on text already in memory, so no file with the name "T.mad" has to exist for
  // these cases.
  for (const Case& c : cases) {
    const engine::WorldLoad load = engine::ParseWorld(c.text, "T.mad");
    EXPECT_FALSE(load.world) << c.text;
    EXPECT_NE(load.error.find("The map data file T.mad is damaged (" + c.error), std::string::npos)
        << load.error;
  }
  // A path that cannot be opened gives a null index rather than a world.
  EXPECT_FALSE(engine::LoadWorldFile("/nonexistent/USA_CD.mad").index);
}

// Builds a world in memory, formats it and parses it back, covering values the fixtures may lack.
// These include a tab inside a name, a population, an empty and a digit code, a speed of 0, a
// one-way of -1, seven-decimal coordinates, both kinds of restriction and a place with no country.
TEST(WorldFileTest, SpeedsRestrictionsAndPopulationsReadBackAsWritten) {
  engine::World world;
  world.region = "USA";
  world.country = "United States";
  world.categories = {{"Parks", false}};
  // The name holds a tab, the file's field separator; it reads back as "Tab Town".
  world.areas.push_back({engine::kTypeCity, "Tab\tTown", {{{1, 1}, {1, 2}, {2, 2}}}, "", 12345});
  world.areas.push_back(
      {engine::kTypeCensusTract, "1.00", {{{1, 1}, {1, 2}, {2, 2}}}, "39049000100", 0});
  engine::Road first;
  first.name = "Main St";
  first.points = {{40.0000001, -83.1234567}, {40.1, -83.2}};
  first.speed_kmh = 56;
  first.left = {101, 199};
  engine::Road second = first;
  second.points = {{40.1, -83.2}, {40.2, -83.2}};
  // A speed of 0 is refused when written in a file, yet this record formats and reads back as 0,
  // so a zero speed must be written as an empty field.
  second.speed_kmh = 0;
  second.one_way = -1;
  world.roads = {first, second};
  // The second restriction runs from road 1 to itself and must still be accepted, since road 1
  // meets itself at an end.
  world.turn_restrictions = {{0, 1, true}, {1, 1, false}};
  // The place's country is empty here and reads back as the world's country.
  world.places.push_back({"Parks", "Green", {40.05, -83.15}, {"", "Tab Town", "", "", ""}});

  // Each line of the notice is written as a "# " line right after the first line and before the
  // region. rfind at position 0 tests only for that prefix.
  const std::string text = engine::FormatWorld(world, "line one\nline two");
  EXPECT_EQ(text.rfind("MAPWORLD 1\n# line one\n# line two\nregion\tUSA\n", 0), 0u) << text;
  const engine::WorldLoad load = engine::ParseWorld(text, "T.mad");
  ASSERT_TRUE(load.world) << load.error;
  const engine::World& read = *load.world;
  EXPECT_EQ(read.areas[0].name, "Tab Town");
  EXPECT_EQ(read.areas[0].population, 12345);
  EXPECT_EQ(read.areas[0].code, "");
  EXPECT_EQ(read.areas[1].code, "39049000100");
  EXPECT_EQ(read.roads[0].speed_kmh, 56);
  EXPECT_EQ(read.roads[1].speed_kmh, 0);
  EXPECT_EQ(read.roads[1].one_way, -1);
  // Exact equality: the text form must keep enough digits for these coordinates to read back bit
  // for bit.
  EXPECT_EQ(read.roads[0].points[0].latitude, 40.0000001);
  EXPECT_EQ(read.roads[0].points[0].longitude, -83.1234567);
  ASSERT_EQ(read.turn_restrictions.size(), 2u);
  EXPECT_EQ(read.turn_restrictions[0].from_road, 0);
  EXPECT_EQ(read.turn_restrictions[0].to_road, 1);
  EXPECT_TRUE(read.turn_restrictions[0].only);
  EXPECT_FALSE(read.turn_restrictions[1].only);
  EXPECT_EQ(read.places[0].address.country, "United States");
  // Formatting the world that was read gives the same text again, even though its place now holds
  // a country, so formatting and parsing are stable for this world.
  EXPECT_EQ(engine::FormatWorld(read, "line one\nline two"), text);
}

}  // namespace
}  // namespace engine_test
