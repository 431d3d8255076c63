/*
 * Parses the text form of a world line by line into a fresh World, and stops at the first bad
 * record with a message that names the file and the line. Each line that is not a comment is split
 * on tabs, and its first field together with the field count picks the record kind. Numbers go
 * through ParseNumber and points through ParsePoints. The checks that need the whole file, a
 * region and turn restrictions whose roads meet, run after the last line, and then each place
 * receives the world's country.
 */
#include "outside/engine/world_file.h"

#include <charconv>
#include <optional>
#include <set>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view kMagic = "MAPWORLD 1";

// Empty parts are kept, and at least one part is always returned: an empty text gives one empty
// part, and "a\t\tb" gives three parts.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos)
      return parts;
    start = end + separator.size();
  }
}

// Only spaces and carriage returns are trimmed, so lines ending in "\r\n" read like lines ending
// in "\n". Tabs stay because they separate fields.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\r'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  text = Trim(text);
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole trimmed text must be the number, so "12x" and "" both give nothing rather than a
  // partial value.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

constexpr int32_t kMaxSpeedKmh = 300;

bool SamePoint(const LatLon& a, const LatLon& b) {
  return a.latitude == b.latitude && a.longitude == b.longitude;
}

// Road numbers in range, and an end point of the first road that is an end point of the second.
bool MeetAtAnEnd(const std::vector<Road>& roads, const TurnRestriction& restriction) {
  const auto valid = [&roads](int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < roads.size();
  };
  if (!valid(restriction.from_road) || !valid(restriction.to_road))
    return false;
  const Road& from = roads[restriction.from_road];
  const Road& to = roads[restriction.to_road];
  // front and back are used without a size check; every parsed road has at least two points.
  for (const LatLon& end : {from.points.front(), from.points.back()}) {
    if (SamePoint(end, to.points.front()) || SamePoint(end, to.points.back()))
      return true;
  }
  return false;
}

class Parser {
 public:
  explicit Parser(const std::string& name) : name_(name) {}

  WorldLoad Parse(std::string_view text) {
    auto world = std::make_shared<World>();
    const std::vector<std::string_view> lines = Split(text, "\n");
    // The first line must be the magic text, apart from spaces and a carriage return.
    if (lines.empty() || Trim(lines[0]) != kMagic) {
      return Fail(1, "it does not start with \"" + std::string(kMagic) + "\"");
    }
    // category_names rejects a second category with the same name, and it lets a place name only a
    // category declared above it.
    std::set<std::string> category_names;
    // restriction_lines runs parallel to turn_restrictions and holds the line of each restriction,
    // so the check after the loop can name where a bad one was written.
    std::vector<size_t> restriction_lines;
    for (size_t index = 1; index < lines.size(); ++index) {
      line_ = index + 1;
      const std::string_view line = Trim(lines[index]);
      if (line.empty() || line.front() == '#')
        continue;
      const std::vector<std::string_view> fields = Split(line, "\t");
      // fields[0] always exists because Split never returns an empty vector.
      const std::string_view kind = fields[0];
      // A known kind with the wrong number of fields falls through to the final error, just like
      // an unknown kind.
      if (kind == "region" && fields.size() == 2) {
        world->region = std::string(Trim(fields[1]));
      } else if (kind == "country" && fields.size() == 2) {
        world->country = std::string(Trim(fields[1]));
      } else if (kind == "category" && fields.size() == 3) {
        // A category is visible only when its flag field is exactly "1"; any other text hides it.
        PlaceCategory category{std::string(Trim(fields[1])), Trim(fields[2]) == "1"};
        if (category.name.empty() || !category_names.insert(category.name).second) {
          return Fail(line_, "a category needs a name of its own");
        }
        world->categories.push_back(std::move(category));
      } else if (kind == "area" && fields.size() >= 4 && fields.size() <= 6) {
        Area area;
        const auto type = ParseNumber<int32_t>(fields[1]);
        if (!type)
          return Fail(line_, "the area type is not a number");
        area.type = *type;
        area.name = std::string(Trim(fields[2]));
        // Rings are separated by "|", and each needs three points, so an empty ring field fails.
        for (std::string_view ring_text : Split(fields[3], "|")) {
          std::optional<std::vector<LatLon>> ring = ParsePoints(ring_text);
          if (!ring || ring->size() < 3)
            return Fail(line_, "an area ring needs three points");
          area.rings.push_back(std::move(*ring));
        }
        if (fields.size() >= 5) {
          area.code = std::string(Trim(fields[4]));
          // With five fields the code must be non-empty digits. With six it may be empty, because
          // the population then needs that field before it, but a non-empty code must still be all
          // digits.
          const bool may_be_empty = fields.size() == 6;
          if ((area.code.empty() && !may_be_empty) ||
              area.code.find_first_not_of("0123456789") != std::string::npos)
            return Fail(line_, "an area code is made of digits");
        }
        if (fields.size() == 6) {
          const auto population = ParseNumber<int64_t>(fields[5]);
          if (!population || *population < 0)
            return Fail(line_, "a population is a number of inhabitants");
          area.population = *population;
        }
        world->areas.push_back(std::move(area));
      } else if (kind == "road" && (fields.size() == 10 || fields.size() == 11)) {
        Road road;
        const auto road_class = ParseNumber<int32_t>(fields[1]);
        const auto one_way = ParseNumber<int32_t>(fields[3]);
        if (!road_class || *road_class < 1 || *road_class > 9) {
          return Fail(line_, "the road class must be 1 to 9");
        }
        if (!one_way || *one_way < -1 || *one_way > 1) {
          return Fail(line_, "the one-way flag must be -1, 0 or 1");
        }
        road.road_class = *road_class;
        road.name = std::string(Trim(fields[2]));
        road.one_way = *one_way;
        const auto left = Range(fields[4]);
        const auto right = Range(fields[5]);
        if (!left || !right)
          return Fail(line_, "an address range must be \"from-to\" or empty");
        road.left = *left;
        road.right = *right;
        road.city = std::string(Trim(fields[6]));
        road.state = std::string(Trim(fields[7]));
        road.postal_code = std::string(Trim(fields[8]));
        std::optional<std::vector<LatLon>> points = ParsePoints(fields[9]);
        if (!points || points->size() < 2)
          return Fail(line_, "a road needs two points");
        road.points = std::move(*points);
        // The speed field may be missing or blank; both leave speed_kmh at 0, which means the
        // speed of the road's class.
        if (fields.size() == 11 && !Trim(fields[10]).empty()) {
          const auto speed = ParseNumber<int32_t>(fields[10]);
          if (!speed || *speed < 1 || *speed > kMaxSpeedKmh)
            return Fail(line_, "a road's speed must be 1 to 300 km/h or empty");
          road.speed_kmh = *speed;
        }
        world->roads.push_back(std::move(road));
      } else if (kind == "restriction" && fields.size() == 4) {
        const std::string_view rule = Trim(fields[1]);
        const auto from = ParseNumber<int32_t>(fields[2]);
        const auto to = ParseNumber<int32_t>(fields[3]);
        if ((rule != "no" && rule != "only") || !from || !to)
          return Fail(line_, "a turn restriction is \"no\" or \"only\" and two road numbers");
        // Road numbers are checked only after the last line, so a restriction may come before the
        // roads it names.
        world->turn_restrictions.push_back({*from, *to, rule == "only"});
        restriction_lines.push_back(line_);
      } else if (kind == "place" && fields.size() == 8) {
        Place place;
        place.category = std::string(Trim(fields[1]));
        place.name = std::string(Trim(fields[2]));
        std::optional<std::vector<LatLon>> position = ParsePoints(fields[3]);
        if (!position || position->size() != 1)
          return Fail(line_, "a place needs one point");
        // The category must be declared on an earlier line, not merely somewhere in the file.
        if (category_names.count(place.category) == 0) {
          return Fail(line_, "the place's category is not declared before it");
        }
        place.position = (*position)[0];
        // The country is left empty here and filled in after the loop, so the country line may
        // come after the places.
        place.address = {std::string(Trim(fields[4])),
                         std::string(Trim(fields[5])),
                         std::string(Trim(fields[6])),
                         std::string(Trim(fields[7])),
                         {}};
        world->places.push_back(std::move(place));
      } else {
        return Fail(line_, "unknown record \"" + std::string(kind) + "\" or wrong field count");
      }
    }
    // line_ is by now the last line read, so this error points at the end of the file.
    if (world->region.empty())
      return Fail(line_, "the file names no region");
    for (size_t index = 0; index < world->turn_restrictions.size(); ++index) {
      if (!MeetAtAnEnd(world->roads, world->turn_restrictions[index])) {
        return Fail(restriction_lines[index],
                    "a turn restriction names two roads that do not meet at an end");
      }
    }
    for (Place& place : world->places)
      place.address.country = world->country;
    return {std::move(world), {}};
  }

 private:
  WorldLoad Fail(size_t line, const std::string& why) const {
    return {nullptr, "The map data file " + name_ + " is damaged (line " + std::to_string(line) +
                         ": " + why + ")."};
  }

  // An empty field is no range. Otherwise the field must be exactly two positive numbers joined by
  // one hyphen, so "-5-10" splits into three parts and fails, and 0 stays reserved for "none".
  static std::optional<AddressRange> Range(std::string_view text) {
    text = Trim(text);
    if (text.empty())
      return AddressRange{};
    const std::vector<std::string_view> ends = Split(text, "-");
    if (ends.size() != 2)
      return std::nullopt;
    const auto from = ParseNumber<int32_t>(ends[0]);
    const auto to = ParseNumber<int32_t>(ends[1]);
    if (!from || !to || *from <= 0 || *to <= 0)
      return std::nullopt;
    return AddressRange{*from, *to};
  }

  // This is a reference, so the name given to ParseWorld must outlive the Parser; it does, because
  // the Parser lives only within that call.
  const std::string& name_;
  size_t line_ = 1;
};

}  // namespace

// Pairs are split on commas, and each trimmed pair is split on single spaces, so two spaces
// between latitude and longitude give three parts and fail. An empty text also fails, since it
// gives one empty pair.
std::optional<std::vector<LatLon>> ParsePoints(std::string_view text) {
  std::vector<LatLon> points;
  for (std::string_view pair : Split(Trim(text), ",")) {
    const std::vector<std::string_view> numbers = Split(Trim(pair), " ");
    if (numbers.size() != 2)
      return std::nullopt;
    const auto latitude = ParseNumber<double>(numbers[0]);
    const auto longitude = ParseNumber<double>(numbers[1]);
    if (!latitude || !longitude || *latitude < -90 || *latitude > 90 || *longitude < -180 ||
        *longitude > 180) {
      return std::nullopt;
    }
    points.push_back({*latitude, *longitude});
  }
  return points;
}

WorldLoad ParseWorld(std::string_view text, const std::string& name) {
  return Parser(name).Parse(text);
}

}  // namespace engine
