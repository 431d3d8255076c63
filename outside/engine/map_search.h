// Searches of a map's world: addresses (with a match quality), a single object by its text, and
// places by name (the rules are in docs/engine.md).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "outside/engine/map_render.h"

namespace engine {

// Match qualities of an address search.
inline constexpr int32_t kQualityGood = 1;
inline constexpr int32_t kQualityAmbiguous = 2;
inline constexpr int32_t kQualityNoGoodMatch = 3;
inline constexpr int32_t kQualityNoMatch = 4;

struct AddressResults {
  std::vector<FoundAt> results;
  int32_t quality = kQualityNoMatch;
};

// The addresses of a street ("number name" or a name), city (or the other city), state and
// postal code; with an empty street, the postal area, else the city, else the state. A state
// may be named by its postal abbreviation.
AddressResults FindAddress(const MapState& map, const StreetAddress& wanted,
                           const std::string& other_city);

// The one object a text names: "name[, area...]" for a place or an area, or an address.
std::optional<FoundAt> FindByText(const MapState& map, const std::string& text);

// Places (and with 'with_areas' also areas) whose name contains the text's first part and that
// lie in the areas its further parts name; each named "name (city, county, state)".
std::vector<FoundAt> FindPlaces(const MapState& map, const std::string& text, bool with_areas);

}  // namespace engine
