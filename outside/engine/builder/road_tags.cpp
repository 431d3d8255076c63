/*
 * Translates three OpenStreetMap way tags into the engine's road class, one-way direction and
 * speed. Each function reads only the strings it is given and keeps no state.
 */
#include "outside/engine/builder/road_tags.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string>

namespace world_builder {

std::optional<int32_t> RoadClassOf(std::string_view highway, std::string_view route) {
  static const std::map<std::string_view, int32_t> kClasses = {
      {"motorway", 1},       {"trunk", 2},         {"primary", 3},      {"secondary", 4},
      {"tertiary", 4},       {"residential", 5},   {"unclassified", 5}, {"living_street", 5},
      {"road", 5},           {"motorway_link", 6}, {"trunk_link", 6},   {"primary_link", 6},
      {"secondary_link", 6}, {"tertiary_link", 6}, {"track", 8},        {"service", 9},
  };
  // A ferry needs an empty highway tag; a way with both a highway tag and route=ferry is classed
  // by its highway.
  if (highway.empty() && route == "ferry")
    return 7;
  const auto found = kClasses.find(highway);
  if (found == kClasses.end())
    return std::nullopt;
  return found->second;
}

int32_t OneWayOf(std::string_view oneway, std::string_view highway, std::string_view junction) {
  if (oneway == "yes" || oneway == "true" || oneway == "1")
    return 1;
  if (oneway == "-1" || oneway == "reverse")
    return -1;
  if (oneway == "no" || oneway == "false" || oneway == "0")
    return 0;
  // Reached only when oneway is absent or unrecognised; for example, oneway=alternating on a
  // roundabout gives 1.
  const bool implied =
      highway == "motorway" || highway == "motorway_link" || junction == "roundabout";
  return implied ? 1 : 0;
}

int32_t SpeedKmhOf(std::string_view maxspeed) {
  int32_t value = 0;
  const char* const end = maxspeed.data() + maxspeed.size();
  // from_chars reads the leading digits only. "35 mph" gives 35 and " mph", then lround(35 ×
  // 1.609344 = 56.33) = 56. "7.5" leaves ".5" as the unit and gives 0. Both units are capped at
  // 300.
  const auto [rest, error] = std::from_chars(maxspeed.data(), end, value);
  if (error != std::errc() || value <= 0)
    return 0;
  std::string_view unit(rest, static_cast<size_t>(end - rest));
  while (!unit.empty() && unit.front() == ' ')
    unit.remove_prefix(1);
  if (unit == "mph")
    return std::min(static_cast<int32_t>(std::lround(value * 1.609344)), 300);
  if (unit.empty() || unit == "km/h" || unit == "kmh" || unit == "kph")
    return std::min(value, 300);
  return 0;
}

}  // namespace world_builder
