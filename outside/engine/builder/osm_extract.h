// What a world takes from an OpenStreetMap extract (PBF or XML): the ways a car drives with their
// road tags, turn restrictions, house numbers along named streets and named points of interest.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "outside/engine/builder/progress.h"
#include "outside/engine/world.h"

namespace world_builder {

struct OsmRoad {
  int64_t id = 0;
  int32_t road_class = 5;
  std::string name;
  int32_t one_way = 0;
  int32_t speed_kmh = 0;
  std::vector<int64_t> nodes;
};

struct OsmRestriction {
  int64_t from_way = 0;
  int64_t via_node = 0;
  int64_t to_way = 0;
  bool only = false;
};

struct OsmHouseNumber {
  engine::LatLon position;  // a building's middle
  int32_t number = 0;
  std::string street;
  double reach_km = 0;  // from the middle to the building's farthest corner
};

struct OsmPlace {
  std::string category;
  std::string name;
  engine::LatLon position;
  int32_t house_number = 0;  // 0: no street address
  std::string street;
};

struct OsmExtract {
  std::vector<OsmRoad> roads;
  std::unordered_map<int64_t, engine::LatLon> node_positions;  // the nodes of the roads
  std::vector<OsmRestriction> restrictions;
  std::vector<OsmHouseNumber> house_numbers;
  std::vector<OsmPlace> places;
};

// Reads the extract at 'path', reporting from 'start' to 'end' of the progress. Throws
// BuildError naming the file when it cannot be read, is empty, is damaged or has no roads.
OsmExtract ReadOsmExtract(const std::string& path, Progress& progress, double start, double end);

// The house number a text starts with ("12", "12A", "12-14" give 12); 0 when it starts with none.
int32_t LeadingHouseNumber(const char* text);

}  // namespace world_builder
