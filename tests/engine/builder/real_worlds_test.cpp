// The real worlds that the build makes from the OpenStreetMap extracts: North America (Columbus
// and Portland) and Europe (Andorra) load, and hold the areas the product's tools name.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "outside/engine/area_geometry.h"
#include "outside/engine/view.h"
#include "outside/engine/world_load.h"

namespace engine_test {
namespace {

const engine::Area* AreaNamed(const engine::CompactWorld& world, int32_t type,
                              const std::string& name) {
  for (const engine::Area& area : world.areas) {
    if (area.type == type && area.name == name)
      return &area;
  }
  return nullptr;
}

const engine::Area* AreaAt(const engine::CompactWorld& world, int32_t type,
                           const engine::LatLon& point) {
  for (const engine::Area& area : world.areas) {
    if (area.type == type && engine::Inside(area, point))
      return &area;
  }
  return nullptr;
}

TEST(RealWorldsTest, NorthAmericaHoldsColumbusAndPortland) {
  const engine::WorldFileLoad load =
      engine::LoadWorldFile(std::string(ENGINE_SHARE_DIR) + "/north_america.mad");
  ASSERT_TRUE(load.index) << load.error;
  const engine::CompactWorld& world = load.index->world;
  EXPECT_EQ(world.region, "USA");
  EXPECT_GT(world.roads.size(), 30'000u);
  EXPECT_GT(load.index->graph.RestrictionCount(), 0u);
  EXPECT_FALSE(world.places.empty());

  const engine::Area* columbus = AreaNamed(world, engine::kTypeCity, "Columbus");
  ASSERT_NE(columbus, nullptr);
  EXPECT_GT(columbus->population, 800'000);
  // Downtown Columbus (Broad and High) and Portland (Pioneer Courthouse Square).
  const struct {
    engine::LatLon point;
    const char* city;
    const char* county;
    const char* metro;
    const char* state;
    const char* time_zone;
  } places[] = {
      {{39.9623, -82.9988},
       "Columbus",
       "Franklin County",
       "Columbus, OH MSA",
       "Ohio",
       "GMT-05:00 Eastern Time"},
      {{45.5189, -122.6793},
       "Portland",
       "Multnomah County",
       "Portland-Vancouver, OR-WA PMSA",
       "Oregon",
       "GMT-08:00 Pacific Time"},
  };
  for (const auto& place : places) {
    for (const auto& [type, name] : {std::pair{int32_t{engine::kTypeCity}, place.city},
                                     {engine::kTypeCounty, place.county},
                                     {engine::kTypeMetroArea, place.metro},
                                     {engine::kTypeState, place.state},
                                     {engine::kTypeOther, place.time_zone}}) {
      const engine::Area* area = AreaAt(world, type, place.point);
      ASSERT_NE(area, nullptr) << place.city << " " << type;
      EXPECT_EQ(area->name, name);
    }
    const engine::Area* postal = AreaAt(world, engine::kTypePostalCode, place.point);
    ASSERT_NE(postal, nullptr) << place.city;
    EXPECT_EQ(postal->name.size(), 5u);
    // The tract's code begins with its county's five digits.
    const engine::Area* tract = AreaAt(world, engine::kTypeCensusTract, place.point);
    const engine::Area* county = AreaAt(world, engine::kTypeCounty, place.point);
    ASSERT_NE(tract, nullptr) << place.city;
    EXPECT_EQ(tract->code.size(), 11u);
    EXPECT_EQ(tract->code.substr(0, 5), county->code);
  }
  // Every tract lies in the county its code names, where the engine places it (the middle of
  // its extent), so a search for a county's tracts finds its own.
  for (const engine::Area& tract : world.areas) {
    if (tract.type != engine::kTypeCensusTract)
      continue;
    const auto county =
        std::find_if(world.areas.begin(), world.areas.end(), [&tract](const engine::Area& area) {
          return area.type == engine::kTypeCounty && area.code == tract.code.substr(0, 5);
        });
    ASSERT_NE(county, world.areas.end()) << tract.code;
    EXPECT_TRUE(engine::Inside(*county, engine::MiddleOf(tract))) << tract.code;
  }
  // Downtown streets have names, addresses and the city they lie in.
  std::optional<engine::RoadView> high_street;
  for (size_t road = 0; road < world.roads.size() && !high_street; ++road) {
    if (world.roads[road].name == "North High Street" && world.roads[road].city == "Columbus")
      high_street = world.roads[road];
  }
  ASSERT_TRUE(high_street);
  EXPECT_FALSE(high_street->left.empty());
  EXPECT_EQ(high_street->state, "Ohio");
  // A place's address numbers its street however it is spelt: COSI's "333 W Broad St" lies on
  // the record of West Broad Street beside it.
  const engine::LatLon cosi{39.959976, -83.006816};
  const auto holds = [](const engine::AddressRange& range, int32_t number) {
    return std::min(range.from, range.to) <= number && number <= std::max(range.from, range.to) &&
           (range.from - number) % 2 == 0;
  };
  bool numbered = false;
  for (size_t road = 0; road < world.roads.size(); ++road) {
    const engine::RoadView broad = world.roads[road];
    if (broad.name == "West Broad Street" && (holds(broad.left, 333) || holds(broad.right, 333)))
      numbered |= engine::DistanceKm(broad.points.front(), cosi) < 0.5;
  }
  EXPECT_TRUE(numbered);
}

TEST(RealWorldsTest, EuropeIsAndorraWithItsParishes) {
  const engine::WorldFileLoad load =
      engine::LoadWorldFile(std::string(ENGINE_SHARE_DIR) + "/europe.mad");
  ASSERT_TRUE(load.index) << load.error;
  const engine::CompactWorld& world = load.index->world;
  EXPECT_EQ(world.region, "EUR");
  EXPECT_EQ(world.country, "Andorra");
  EXPECT_GT(world.roads.size(), 1'000u);
  const engine::LatLon centre{42.5063, 1.5218};  // Andorra la Vella
  for (const auto& [type, name] : {std::pair{int32_t{engine::kTypeCity}, "Andorra la Vella"},
                                   {engine::kTypeState, "Andorra la Vella"},
                                   {engine::kTypePostalCode, "AD500"},
                                   {engine::kTypeCountry, "Andorra"}}) {
    const engine::Area* area = AreaAt(world, type, centre);
    ASSERT_NE(area, nullptr) << type;
    EXPECT_EQ(area->name, name);
  }
  std::set<std::string> parishes;
  for (const engine::Area& area : world.areas) {
    if (area.type == engine::kTypeState)
      parishes.insert(area.name);
  }
  EXPECT_EQ(parishes.size(), 7u);
}

}  // namespace
}  // namespace engine_test
