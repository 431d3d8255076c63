// Reading region data files: the fixture worlds, and damaged files refused with the line.
#include <gtest/gtest.h>

#include "outside/engine/world_file.h"
#include "tests/engine/engine_fixture.h"

namespace engine_test {
namespace {

TEST(WorldFileTest, TheFixtureWorldsHoldEveryKindOfObject) {
  const engine::WorldLoad usa = engine::LoadWorldFile(FixtureWorld("usa"));
  ASSERT_TRUE(usa.world) << usa.error;
  EXPECT_EQ(usa.world->region, "USA");
  for (const int32_t type : {2, 5, 8, 9, 10, 12, 13, 17, 18, -1}) {
    EXPECT_TRUE(std::any_of(usa.world->areas.begin(), usa.world->areas.end(),
                            [type](const engine::Area& area) { return area.type == type; }))
        << type;
  }
  EXPECT_GE(usa.world->roads.size(), 10u);
  EXPECT_EQ(usa.world->places.front().address.country, "United States");
  // Loaded once per file.
  EXPECT_EQ(engine::LoadWorldFile(FixtureWorld("usa")).world, usa.world);

  const engine::WorldLoad europe = engine::LoadWorldFile(FixtureWorld("eur"));
  ASSERT_TRUE(europe.world) << europe.error;
  EXPECT_EQ(europe.world->region, "EUR");
}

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
  };
  for (const Case& c : cases) {
    const engine::WorldLoad load = engine::ParseWorld(c.text, "T.mad");
    EXPECT_FALSE(load.world) << c.text;
    EXPECT_NE(load.error.find("The map data file T.mad is damaged (" + c.error), std::string::npos)
        << load.error;
  }
  EXPECT_FALSE(engine::LoadWorldFile("/nonexistent/USA_CD.mad").world);
}

}  // namespace
}  // namespace engine_test
