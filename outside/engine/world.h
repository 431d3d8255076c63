// The engine's world: areas (countries, states, counties, cities, census tracts, postal areas,
// metropolitan areas, time zones, water), roads with classes, names, address ranges and one-way
// flags, speeds, turn restrictions, places with categories and street addresses, and the place
// categories, as read from a region's data file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct LatLon {
  double latitude = 0;
  double longitude = 0;
};

// The engine's object type codes, as its callers see them.
enum ObjectType : int32_t {
  kTypeOther = -1,   // places, time zones and other named objects
  kTypeAddress = 1,  // an address found by a search
  kTypeCountry = 2,
  kTypeStreet = 3,
  kTypeWater = 5,
  kTypeCity = 8,
  kTypeCensusTract = 9,
  kTypeMetroArea = 10,
  kTypePostalCode = 12,
  kTypeCensusRegion = 13,
  kTypeEuropeanRegion = 14,
  kTypeCounty = 17,
  kTypeState = 18,
};

// A street address; any part may be empty.
struct StreetAddress {
  std::string street;
  std::string city;
  std::string state;
  std::string postal_code;
  std::string country;
};

struct Area {
  int32_t type = kTypeOther;
  std::string name;
  std::vector<std::vector<LatLon>> rings;  // outer rings; a point inside any ring is inside
  std::string code;  // the area's statistical code (a census tract's eleven digits), or empty
  int64_t population = 0;  // a city's inhabitants; 0 when not known
};

// House numbers along one side of a road, from its first point to its last; 0 0 for none.
struct AddressRange {
  int32_t from = 0;
  int32_t to = 0;
  bool empty() const { return from == 0 && to == 0; }
};

struct Road {
  int32_t road_class = 5;  // 1 interstate ... 5 street, 6 to 9 ramps, ferries, trails, other
  std::string name;
  int32_t one_way = 0;  // 0 both ways, 1 along the points, -1 against them
  AddressRange left;
  AddressRange right;
  std::string city;
  std::string state;
  std::string postal_code;
  std::vector<LatLon> points;
  int32_t speed_kmh = 0;  // the road's own speed limit; 0: the speed of its class
};

// A turn at the shared end point of two road records that is forbidden (a no_* restriction), or
// the only one allowed from the first road there (an only_* restriction).
struct TurnRestriction {
  int32_t from_road;  // road record indexes
  int32_t to_road;
  bool only;
};

struct Place {
  std::string category;
  std::string name;
  LatLon position;
  StreetAddress address;  // street empty for a place without a street address
};

struct PlaceCategory {
  std::string name;
  bool visible = true;
};

struct World {
  std::string region;   // "USA" or "EUR", from the file's header
  std::string country;  // the country most of the world lies in, for addresses
  std::vector<Area> areas;
  std::vector<Road> roads;
  std::vector<Place> places;
  std::vector<PlaceCategory> categories;
  std::vector<TurnRestriction> turn_restrictions;
};

}  // namespace engine
