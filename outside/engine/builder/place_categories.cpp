/*
 * Maps OpenStreetMap tags to the engine's place category names and lists those categories.
 * CategoryOf walks kRules in order and returns the first rule whose key holds exactly that value,
 * so the order decides the category when a point carries several tags. Every category named in
 * kRules appears in the list PlaceCategories returns.
 */
#include "outside/engine/builder/place_categories.h"

#include <osmium/osm/tag.hpp>

#include <cstring>

namespace world_builder {

namespace {

// One exact key and value pair and the category it gives.
struct TagRule {
  const char* key;
  const char* value;
  const char* category;
};

// Most specific first: a museum is a tourism tag, a hotel's restaurant is still a hotel.
constexpr TagRule kRules[] = {
    {"aeroway", "aerodrome", "Airports"},
    {"tourism", "hotel", "Hotels"},
    {"tourism", "motel", "Hotels"},
    {"tourism", "guest_house", "Hotels"},
    {"tourism", "hostel", "Hotels"},
    {"tourism", "museum", "Museums"},
    {"tourism", "attraction", "Attractions"},
    {"amenity", "restaurant", "Restaurants"},
    {"amenity", "fast_food", "Restaurants"},
    {"amenity", "cafe", "Coffee Shops"},
    {"amenity", "bar", "Bars"},
    {"amenity", "pub", "Bars"},
    {"amenity", "fuel", "Gas Stations"},
    {"amenity", "hospital", "Hospitals"},
    {"amenity", "school", "Schools"},
    {"amenity", "college", "Schools"},
    {"amenity", "university", "Schools"},
    {"amenity", "library", "Libraries"},
    {"amenity", "bank", "Banks"},
    {"amenity", "cinema", "Theaters"},
    {"amenity", "theatre", "Theaters"},
    {"amenity", "place_of_worship", "Places of Worship"},
    {"shop", "supermarket", "Grocery Stores"},
    {"leisure", "park", "Parks"},
};

}  // namespace

const std::vector<engine::PlaceCategory>& PlaceCategories() {
  // A function-local static, built once on the first call. synthetic_world.cpp picks categories by
  // position in this list, so reordering it changes which category each synthetic place gets.
  static const std::vector<engine::PlaceCategory> categories = {
      {"Airports", true},
      {"Attractions", false},
      {"Banks", false},
      {"Bars", false},
      {"Coffee Shops", true},
      {"Gas Stations", true},
      {"Grocery Stores", false},
      {"Hospitals", true},
      {"Hotels", true},
      {"Libraries", false},
      {"Museums", true},
      {"Parks", false},
      {"Places of Worship", false},
      {"Restaurants", true},
      {"Schools", false},
      {"Theaters", false},
  };
  return categories;
}

std::optional<std::string> CategoryOf(const osmium::TagList& tags) {
  // The comparison is exact and case-sensitive. For example, a node tagged tourism=hotel and
  // amenity=restaurant matches the Hotels rule first, while tourism=Hotel matches nothing.
  for (const TagRule& rule : kRules) {
    const char* const value = tags.get_value_by_key(rule.key);
    if (value && std::strcmp(value, rule.value) == 0)
      return rule.category;
  }
  return std::nullopt;
}

}  // namespace world_builder
