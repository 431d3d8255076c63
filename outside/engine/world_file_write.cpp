/*
 * Writes a world as the text that ParseWorld reads back: the magic line, the header comments,
 * region and country, then categories, areas, roads, restrictions and places, one tab-separated
 * record per line. Categories come before places because the reader accepts a place only under a
 * category declared above it. Optional trailing fields are written only when they hold something,
 * and every text field passes through Field.
 */
#include <algorithm>
#include <charconv>
#include <string>

#include "outside/engine/world_file.h"

namespace engine {

namespace {

// Field text that cannot break a record: tabs and line breaks become spaces, outer spaces go
// (the reader trims them).
std::string Field(std::string_view text) {
  std::string field(text);
  for (char& c : field) {
    if (c == '\t' || c == '\n' || c == '\r')
      c = ' ';
  }
  const size_t first = field.find_first_not_of(' ');
  if (first == std::string::npos)
    return {};
  return field.substr(first, field.find_last_not_of(' ') - first + 1);
}

// The shortest text that reads back as the same double.
void AppendNumber(std::string& out, double value) {
  char buffer[32];
  // std::to_chars with no format gives the shortest text that reads back as exactly the same
  // double, so points survive a write and a parse unchanged; 32 characters is more than any double
  // needs.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendPoints(std::string& out, const std::vector<LatLon>& points) {
  for (size_t index = 0; index < points.size(); ++index) {
    if (index > 0)
      out += ", ";
    AppendNumber(out, points[index].latitude);
    out += ' ';
    AppendNumber(out, points[index].longitude);
  }
}

std::string RangeText(const AddressRange& range) {
  // An empty range (0 0) is written as an empty field, which the reader reads back as an empty
  // range.
  return range.empty() ? std::string()
                       : std::to_string(range.from) + "-" + std::to_string(range.to);
}

void AppendArea(std::string& out, const Area& area) {
  out += "area\t" + std::to_string(area.type) + "\t" + Field(area.name) + "\t";
  for (size_t index = 0; index < area.rings.size(); ++index) {
    if (index > 0)
      out += '|';
    AppendPoints(out, area.rings[index]);
  }
  // The code field is written whenever a population follows it, even when the code is empty, since
  // a six-field area may have an empty code. With no population and no code, the record ends at
  // the rings.
  if (!area.code.empty() || area.population > 0)
    out += "\t" + area.code;
  if (area.population > 0)
    out += "\t" + std::to_string(area.population);
  out += '\n';
}

void AppendRoad(std::string& out, const Road& road) {
  out += "road\t" + std::to_string(road.road_class) + "\t" + Field(road.name) + "\t" +
         std::to_string(road.one_way) + "\t" + RangeText(road.left) + "\t" + RangeText(road.right) +
         "\t" + Field(road.city) + "\t" + Field(road.state) + "\t" + Field(road.postal_code) + "\t";
  AppendPoints(out, road.points);
  // A speed of 0 leaves out the eleventh field, which the reader takes as the class speed.
  if (road.speed_kmh > 0)
    out += "\t" + std::to_string(road.speed_kmh);
  out += '\n';
}

void AppendPlace(std::string& out, const Place& place) {
  out += "place\t" + Field(place.category) + "\t" + Field(place.name) + "\t";
  AppendNumber(out, place.position.latitude);
  out += ' ';
  AppendNumber(out, place.position.longitude);
  // The country is not written; the reader gives every place the world's country.
  out += "\t" + Field(place.address.street) + "\t" + Field(place.address.city) + "\t" +
         Field(place.address.state) + "\t" + Field(place.address.postal_code) + "\n";
}

}  // namespace

std::string FormatWorld(const World& world, std::string_view header) {
  std::string out = "MAPWORLD 1\n";
  size_t start = 0;
  while (start < header.size()) {
    // Each header line becomes a comment line. A final line break adds no empty comment, because
    // the loop stops at header.size().
    const size_t end = std::min(header.find('\n', start), header.size());
    out += "# " + std::string(header.substr(start, end - start)) + "\n";
    start = end + 1;
  }
  out += "region\t" + Field(world.region) + "\n";
  if (!world.country.empty())
    out += "country\t" + Field(world.country) + "\n";
  for (const PlaceCategory& category : world.categories)
    out += "category\t" + Field(category.name) + "\t" + (category.visible ? "1" : "0") + "\n";
  for (const Area& area : world.areas)
    AppendArea(out, area);
  for (const Road& road : world.roads)
    AppendRoad(out, road);
  for (const TurnRestriction& restriction : world.turn_restrictions) {
    out += std::string("restriction\t") + (restriction.only ? "only" : "no") + "\t" +
           std::to_string(restriction.from_road) + "\t" + std::to_string(restriction.to_road) +
           "\n";
  }
  for (const Place& place : world.places)
    AppendPlace(out, place);
  return out;
}

}  // namespace engine
