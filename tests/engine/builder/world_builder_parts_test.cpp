// The parts of the world builder that stand on their own: reading OpenStreetMap road tags, the
// progress bar, and the synthetic worlds of the benchmarks.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "outside/engine/builder/osm_extract.h"
#include "outside/engine/builder/progress.h"
#include "outside/engine/builder/road_tags.h"
#include "outside/engine/builder/synthetic_world.h"
#include "outside/engine/world_file.h"

namespace engine_test {
namespace {

TEST(RoadTagsTest, ClassesOneWaysAndSpeedsFromTags) {
  using world_builder::RoadClassOf;
  // Each of these classes comes from the highway value alone, and a link road is given a class of
  // its own rather than its parent's.
  EXPECT_EQ(RoadClassOf("motorway", ""), 1);
  EXPECT_EQ(RoadClassOf("trunk", ""), 2);
  EXPECT_EQ(RoadClassOf("primary", ""), 3);
  EXPECT_EQ(RoadClassOf("tertiary", ""), 4);
  EXPECT_EQ(RoadClassOf("living_street", ""), 5);
  EXPECT_EQ(RoadClassOf("primary_link", ""), 6);
  // A ferry is recognised from the second argument when there is no highway value.
  EXPECT_EQ(RoadClassOf("", "ferry"), 7);
  EXPECT_EQ(RoadClassOf("track", ""), 8);
  EXPECT_EQ(RoadClassOf("service", ""), 9);
  // Ways that cars cannot use, and an empty highway without a ferry, give no class.
  for (const char* not_for_cars : {"footway", "cycleway", "path", "steps", "construction", ""})
    EXPECT_FALSE(RoadClassOf(not_for_cars, "")) << not_for_cars;

  // A motorway or a roundabout is one way without a oneway tag, and "no" overrides the motorway's
  // default; "-1" gives -1, and "reversible" counts as two-way.
  const struct {
    const char* oneway;
    const char* highway;
    const char* junction;
    int32_t expected;
  } one_ways[] = {
      {"yes", "residential", "", 1},    {"-1", "residential", "", -1},
      {"", "residential", "", 0},       {"", "motorway", "", 1},
      {"no", "motorway", "", 0},        {"", "primary", "roundabout", 1},
      {"reversible", "primary", "", 0},
  };
  for (const auto& c : one_ways) {
    EXPECT_EQ(world_builder::OneWayOf(c.oneway, c.highway, c.junction), c.expected)
        << c.oneway << " " << c.highway << " " << c.junction;
  }

  // Plain numbers are km/h, and miles are converted and rounded: 35 × 1.609 = 56.3 gives 56.
  // Codes, "none", negatives and lists give 0.
  const std::map<std::string, int32_t> speeds = {
      {"50", 50},      {"35 mph", 56}, {"50 km/h", 50}, {"none", 0},
      {"RO:urban", 0}, {"", 0},        {"-5", 0},       {"30;50", 0},
  };
  for (const auto& [maxspeed, expected] : speeds)
    EXPECT_EQ(world_builder::SpeedKmhOf(maxspeed), expected) << maxspeed;

  // The digits at the start give the number; a letter first gives 0.
  EXPECT_EQ(world_builder::LeadingHouseNumber("341B"), 341);
  EXPECT_EQ(world_builder::LeadingHouseNumber("12-14"), 12);
  EXPECT_EQ(world_builder::LeadingHouseNumber("B12"), 0);
}

// Runs a Progress into a temporary file and returns what it wrote. The inner scope destroys the
// Progress before the file is rewound and read, and at most 255 bytes are kept.
std::string ProgressText(bool quiet, const std::vector<double>& steps, bool interrupt) {
  std::FILE* file = std::tmpfile();
  {
    world_builder::Progress progress(quiet, file);
    for (const double step : steps)
      progress.Report(step);
    if (interrupt)
      progress.Interrupt();
  }
  std::rewind(file);
  char buffer[256] = {};
  const size_t got = std::fread(buffer, 1, sizeof buffer - 1, file);
  std::fclose(file);
  return std::string(buffer, got);
}

TEST(ProgressTest, ShowsTensOfPerCentTheWayGdalDoes) {
  // Progress never runs backwards: 0.35 prints up to 30, the later 0.2 prints nothing, and 1.0
  // prints the rest.
  EXPECT_EQ(ProgressText(false, {0, 0.05, 0.35, 0.2, 1.0}, false),
            "0...10...20...30...40...50...60...70...80...90...100 - done.\n");
  // Interrupting at 0.25 ends the line after 20; a quiet progress prints nothing even when it is
  // interrupted.
  EXPECT_EQ(ProgressText(false, {0.25}, true), "0...10...20\n");
  EXPECT_EQ(ProgressText(true, {0.5, 1.0}, true), "");
}

TEST(SyntheticWorldTest, AGridOfNamedBlocksWithAddressRanges) {
  // With 71 blocks a street, as checked below, 72 lines each way make 2 × 72 × 71 = 10224 roads,
  // inside these bounds.
  const engine::World world = world_builder::SyntheticWorld(10'000, {38.0, -98.0});
  EXPECT_GE(world.roads.size(), 10'000u);
  EXPECT_LT(world.roads.size(), 10'400u);
  std::map<std::string, int32_t> blocks_of_street;
  for (const engine::Road& road : world.roads) {
    ++blocks_of_street[road.name];
    // Each block numbers its left side odd and its right side even.
    ASSERT_EQ(road.left.from % 2, 1) << road.name;
    ASSERT_EQ(road.right.from % 2, 0) << road.name;
    ASSERT_FALSE(road.city.empty());
    ASSERT_FALSE(road.postal_code.empty());
  }
  // Every street name is one line of the grid: 72 lines each way make 71 blocks a street.
  for (const auto& [name, blocks] : blocks_of_street)
    EXPECT_EQ(blocks, 71) << name;
  EXPECT_FALSE(world.places.empty());
  // An empty attribution is passed, and the round trip through text must keep every road.
  const engine::WorldLoad load = engine::ParseWorld(engine::FormatWorld(world, ""), "grid.mad");
  ASSERT_TRUE(load.world) << load.error;
  EXPECT_EQ(load.world->roads.size(), world.roads.size());
}

}  // namespace
}  // namespace engine_test
