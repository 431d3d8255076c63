/*
 * Reads an OpenStreetMap extract with libosmium in two passes over the same file. The first pass
 * visits ways and relations. It keeps drivable roads, closed outlines that are places or addressed
 * buildings, and turn restrictions, and it records in WayPass the node ids those ways need. The
 * second pass visits nodes, keeps positions only for the wanted ids, and turns tagged nodes into
 * house numbers and places. PlaceOutlines then gives each outline a point from its positioned
 * nodes, and ReadOsmExtract trims roads to the nodes that have positions, so both must run after
 * the node pass.
 */
#include "outside/engine/builder/osm_extract.h"

#include <osmium/io/any_input.hpp>
#include <osmium/osm/node.hpp>
#include <osmium/osm/relation.hpp>
#include <osmium/osm/way.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unordered_set>

#include "outside/engine/builder/build_error.h"
#include "outside/engine/builder/place_categories.h"
#include "outside/engine/builder/road_tags.h"
#include "outside/engine/view.h"

namespace world_builder {

namespace {

// A missing key reads as the empty string, so callers test empty() or compare with literals
// instead of checking for null.
std::string Value(const osmium::TagList& tags, const char* key) {
  const char* const value = tags.get_value_by_key(key);
  return value ? value : "";
}

// Ways of the map need their nodes' positions, which the second pass collects; the nodes of an
// extract need not come before its ways.
struct WayPass {
  // The extract being filled; the pass does not own it.
  OsmExtract* extract;
  // Filled by the way pass and read by ReadNodes, which stores positions only for these ids.
  std::unordered_set<int64_t> wanted_nodes;
  // Closed ways that are places or carry house numbers: placed at the middle of their nodes.
  struct Outline {
    std::vector<int64_t> nodes;
    OsmPlace place;
    bool is_place = false;
    // 0 when addr:housenumber starts with no number in 1 to 999,999.
    int32_t house_number = 0;
  };
  std::vector<Outline> outlines;

  void Way(const osmium::Way& way) {
    const osmium::TagList& tags = way.tags();
    const std::string highway = Value(tags, "highway");
    const auto road_class = RoadClassOf(highway, Value(tags, "route"));
    // A way with a road class becomes a road unless it is tagged area=yes, and it needs at least
    // two nodes to form a segment. The early return means a closed road is never also taken as an
    // outline.
    if (road_class && Value(tags, "area") != "yes" && way.nodes().size() >= 2) {
      OsmRoad road;
      road.id = way.id();
      road.road_class = *road_class;
      road.name = Value(tags, "name");
      // Classes 1 to 3 fall back to the ref tag when unnamed; for example, a motorway tagged only
      // ref=I 70 is named "I 70".
      if (road.name.empty() && *road_class <= 3)
        road.name = Value(tags, "ref");
      road.one_way = OneWayOf(Value(tags, "oneway"), highway, Value(tags, "junction"));
      road.speed_kmh = SpeedKmhOf(Value(tags, "maxspeed"));
      for (const osmium::NodeRef& node : way.nodes()) {
        road.nodes.push_back(node.ref());
        wanted_nodes.insert(node.ref());
      }
      extract->roads.push_back(std::move(road));
      return;
    }
    // A way without nodes is not closed; libosmium would compare the ends of an empty list.
    if (way.nodes().empty() || !way.is_closed())
      return;
    Outline outline;
    const auto category = CategoryOf(tags);
    const std::string name = Value(tags, "name");
    // A place needs both a category and a name; an outline that is not a place is kept only if it
    // also has a house number and a street.
    outline.is_place = category && !name.empty();
    outline.house_number = LeadingHouseNumber(Value(tags, "addr:housenumber").c_str());
    if (!outline.is_place && outline.house_number == 0)
      return;
    // The position stays default here; PlaceOutlines fills it in once node positions are known.
    outline.place = {
        category.value_or(""), name, {}, outline.house_number, Value(tags, "addr:street")};
    // This check needs place.street, which is why it comes after the struct is filled.
    if (!outline.is_place && outline.place.street.empty())
      return;
    for (const osmium::NodeRef& node : way.nodes()) {
      outline.nodes.push_back(node.ref());
      wanted_nodes.insert(node.ref());
    }
    outlines.push_back(std::move(outline));
  }

  void Relation(const osmium::Relation& relation) {
    const osmium::TagList& tags = relation.tags();
    if (Value(tags, "type") != "restriction")
      return;
    // Falls back to the car-specific tag when the general restriction tag is missing.
    std::string rule = Value(tags, "restriction");
    if (rule.empty())
      rule = Value(tags, "restriction:motorcar");
    // rfind(prefix, 0) == 0 tests for a prefix, so "only_straight_on" gives only=true and
    // "no_left_turn" gives false; any other value drops the relation.
    const bool only = rule.rfind("only_", 0) == 0;
    if (!only && rule.rfind("no_", 0) != 0)
      return;
    OsmRestriction restriction;
    restriction.only = only;
    // Bits 1, 2 and 4 mark a from way, a to way and a via node, so 7 means all three were seen. A
    // repeated role overwrites the earlier member.
    int found = 0;
    for (const osmium::RelationMember& member : relation.members()) {
      const std::string role = member.role();
      if (role == "from" && member.type() == osmium::item_type::way) {
        restriction.from_way = member.ref();
        found |= 1;
      } else if (role == "to" && member.type() == osmium::item_type::way) {
        restriction.to_way = member.ref();
        found |= 2;
      } else if (role == "via") {
        // A restriction through a way (not a node) is not one a single junction can hold.
        if (member.type() != osmium::item_type::node)
          return;
        restriction.via_node = member.ref();
        found |= 4;
      }
    }
    if (found == 7)
      extract->restrictions.push_back(restriction);
  }
};

engine::LatLon PositionOf(const osmium::Location& location) {
  return {location.lat(), location.lon()};
}

// The second pass reads nodes only. A node without a valid location is skipped entirely, tags
// included.
void ReadNodes(const std::string& path, WayPass& ways) {
  OsmExtract& extract = *ways.extract;
  osmium::io::Reader reader(path, osmium::osm_entity_bits::node);
  while (osmium::memory::Buffer buffer = reader.read()) {
    for (const osmium::Node& node : buffer.select<osmium::Node>()) {
      if (!node.location().valid())
        continue;
      const engine::LatLon position = PositionOf(node.location());
      if (ways.wanted_nodes.count(node.id()))
        extract.node_positions[node.id()] = position;
      const osmium::TagList& tags = node.tags();
      // Untagged nodes contribute only their positions.
      if (tags.empty())
        continue;
      const int32_t number = LeadingHouseNumber(Value(tags, "addr:housenumber").c_str());
      const std::string street = Value(tags, "addr:street");
      const auto category = CategoryOf(tags);
      const std::string name = Value(tags, "name");
      // A place's own address numbers its street as a plain house number does.
      if (number > 0 && !street.empty())
        extract.house_numbers.push_back({position, number, street});
      // The number and street are copied even when the number is 0 or the street is empty; in
      // OsmPlace, 0 means no street address.
      if (category && !name.empty())
        extract.places.push_back({*category, name, position, number, street});
    }
  }
  reader.close();
}

// Each outline is placed at the plain mean of the latitudes and longitudes of its nodes that have
// positions. Unknown nodes are skipped, and an outline with none is dropped. A closed way repeats
// its first node as its last, so that node counts twice.
void PlaceOutlines(WayPass& ways) {
  OsmExtract& extract = *ways.extract;
  std::vector<engine::LatLon> corners;
  for (WayPass::Outline& outline : ways.outlines) {
    corners.clear();
    double latitude = 0, longitude = 0;
    for (const int64_t node : outline.nodes) {
      const auto found = extract.node_positions.find(node);
      if (found == extract.node_positions.end())
        continue;
      corners.push_back(found->second);
      latitude += found->second.latitude;
      longitude += found->second.longitude;
    }
    if (corners.empty())
      continue;
    // For example, the nodes (0,0), (0,3), (3,0), (0,0) give four points and a mean of (0.75,
    // 0.75).
    const auto points = static_cast<double>(corners.size());
    outline.place.position = {latitude / points, longitude / points};
    if (outline.house_number > 0 && !outline.place.street.empty()) {
      // reach_km is the largest distance from the middle to any positioned corner.
      double reach_km = 0;
      for (const engine::LatLon& corner : corners)
        reach_km = std::max(reach_km, engine::DistanceKm(outline.place.position, corner));
      extract.house_numbers.push_back(
          {outline.place.position, outline.house_number, outline.place.street, reach_km});
    }
    // The place is moved only after the house number above has copied its street.
    if (outline.is_place)
      extract.places.push_back(std::move(outline.place));
  }
}

}  // namespace

// strtol reads optional leading whitespace, a sign and digits, so "12A" gives 12. end == text
// means no digits were read. Results outside 1 to 999,999 give 0, for example "0", "-5" or
// "1000000".
int32_t LeadingHouseNumber(const char* text) {
  char* end = nullptr;
  const long number = std::strtol(text, &end, 10);
  if (end == text || number <= 0 || number > 999'999)
    return 0;
  return static_cast<int32_t>(number);
}

OsmExtract ReadOsmExtract(const std::string& path, Progress& progress, double start, double end) {
  std::error_code failure;
  // The size is used both to reject a missing or empty file before parsing and as the denominator
  // of the first pass's progress.
  const auto size = std::filesystem::file_size(path, failure);
  if (failure)
    throw BuildError("The OSM extract " + path + " cannot be read (" + failure.message() + ").");
  if (size == 0)
    throw BuildError("The OSM extract " + path + " is empty.");
  OsmExtract extract;
  WayPass ways{&extract, {}, {}};
  try {
    // This reader decodes only ways and relations; nodes come in the second pass.
    osmium::io::Reader reader(path,
                              osmium::osm_entity_bits::way | osmium::osm_entity_bits::relation);
    while (osmium::memory::Buffer buffer = reader.read()) {
      for (const osmium::OSMObject& object : buffer.select<osmium::OSMObject>()) {
        if (object.type() == osmium::item_type::way)
          ways.Way(static_cast<const osmium::Way&>(object));
        else if (object.type() == osmium::item_type::relation)
          ways.Relation(static_cast<const osmium::Relation&>(object));
      }
      // The first pass fills the first half of the stage by bytes read. The node pass reports
      // nothing until the end, so the bar jumps from 0.5 to 1.0.
      progress.ReportStage(start, end,
                           0.5 * static_cast<double>(reader.offset()) / static_cast<double>(size));
    }
    reader.close();
    progress.ReportStage(start, end, 0.5);
    ReadNodes(path, ways);
  } catch (const std::exception& error) {
    throw BuildError("The OSM extract " + path + " is damaged (" + error.what() + ").");
  }
  PlaceOutlines(ways);
  // Roads whose nodes the extract does not hold (cut at its edge) keep the nodes it has.
  for (OsmRoad& road : extract.roads) {
    std::erase_if(road.nodes,
                  [&extract](int64_t node) { return !extract.node_positions.count(node); });
  }
  // Trimming can leave a road with fewer than two nodes, and such roads are dropped. An extract
  // left with no roads is an error.
  std::erase_if(extract.roads, [](const OsmRoad& road) { return road.nodes.size() < 2; });
  if (extract.roads.empty())
    throw BuildError("The OSM extract " + path + " has no roads.");
  progress.ReportStage(start, end, 1.0);
  return extract;
}

}  // namespace world_builder
