/*
 * Answers searches over a map's world: structured addresses with a match quality, the one object a
 * comma-separated text names, and every place or area whose name contains a text. Texts are split
 * at commas into trimmed parts; the first part names the object, and each later non-empty part
 * must name an area around it or equal one of its own address fields. Street searches normalise
 * the street name, fetch the roads of that name from the street index and place a house number
 * along the road's polyline from its address ranges. FindByText tries places, then areas, then
 * falls back to FindAddress.
 */
#include "outside/engine/map_search.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>

#include "outside/engine/area_geometry.h"
#include "outside/engine/state_names.h"
#include "outside/engine/street_names.h"

namespace engine {

namespace {

// Case-insensitive equality over exactly the views' lengths, so the views need no terminating
// null; differing sizes fail at once, so "Main" never equals "Main St".
bool Same(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Case-insensitive substring test; an empty part matches any text.
bool Contains(const std::string& text, const std::string& part) {
  if (part.empty())
    return true;
  const auto found =
      std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
        // The casts to unsigned char keep std::tolower defined for bytes above 127, which a plain
        // char may hold as negative values.
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
      });
  return found != text.end();
}

// Strips spaces only, not tabs; an empty or all-space text gives an empty string. For "  Oak  ",
// begin is 2 and the last non-space is 4, giving substr(2, 3), "Oak".
std::string Trim(const std::string& text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos)
    return {};
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// Splits at every comma and always yields at least one part, which is why callers may read front()
// directly; "Elm, , Ohio" gives "Elm", "" and "Ohio", and callers skip the empty part.
std::vector<std::string> Parts(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    // With no comma left, the length is npos, so the substring runs to the end of the text.
    parts.push_back(Trim(text.substr(start, comma == std::string::npos ? comma : comma - start)));
    if (comma == std::string::npos)
      return parts;
    start = comma + 1;
  }
}

// The name of the first area of a type that contains a point; empty when none does.
std::string AreaAround(const WorldIndex& index, int32_t type, const LatLon& point) {
  // The first match in the order AreasAt returns wins.
  for (const size_t area : index.spatial.AreasAt(index.world, point)) {
    if (index.world.areas[area].type == type)
      return index.world.areas[area].name;
  }
  return {};
}

// Whether a point lies in an area of that name, or the name is one of the given texts.
bool LiesIn(const WorldIndex& index, const LatLon& point, const std::string& name,
            std::initializer_list<const std::string*> texts) {
  // The given texts are checked first, so an object whose own address field matches the name
  // passes without a spatial lookup.
  for (const std::string* text : texts) {
    if (Same(*text, name))
      return true;
  }
  const std::vector<size_t> around = index.spatial.AreasAt(index.world, point);
  return std::any_of(around.begin(), around.end(),
                     [&](size_t area) { return Same(index.world.areas[area].name, name); });
}

// How far a house number's position lies beside its street's middle line, toward its side.
constexpr double kHouseSetbackKm = 0.008;

// The point at a fraction of a polyline's length, moved 'beside_km' to the left of the line's
// direction there (to the right when negative).
LatLon AlongPolyline(std::span<const LatLon> points, double fraction, double beside_km = 0) {
  // First sums the whole length, then walks the segments, subtracting each segment's length until
  // the wanted distance falls inside one.
  double total = 0;
  for (size_t i = 1; i < points.size(); ++i)
    total += DistanceKm(points[i - 1], points[i]);
  double wanted = std::clamp(fraction, 0.0, 1.0) * total;
  for (size_t i = 1; i < points.size(); ++i) {
    const LatLon& a = points[i - 1];
    const LatLon& b = points[i];
    const double length = DistanceKm(a, b);
    // The last segment also takes any leftover distance from rounding, so the loop returns a point
    // whenever there are two or more points.
    if (wanted <= length || i + 1 == points.size()) {
      // A zero-length segment gives t = 0, so the segment's start point is used without dividing
      // by zero.
      const double t = length > 0 ? std::min(wanted / length, 1.0) : 0.0;
      LatLon at = Between(a, b, t);
      if (beside_km != 0 && length > 0) {
        // The left normal of the direction a to b, on a local plane in kilometres.
        const double km_per_degree = DistanceKm({0, 0}, {1, 0});
        // A degree of longitude shrinks with the cosine of the latitude, so it is measured at the
        // segment's start.
        const double east_km = km_per_degree * std::cos(a.latitude * std::numbers::pi / 180);
        const double east = (b.longitude - a.longitude) * east_km;
        const double north = (b.latitude - a.latitude) * km_per_degree;
        const double norm = std::hypot(east, north);
        if (norm > 0) {
          // The left normal of (east, north) is (-north, east). For a road heading due north, east
          // is 0 and north is positive, so the point moves west by beside_km and its latitude
          // stays.
          at.latitude += beside_km * (east / norm) / km_per_degree;
          at.longitude += beside_km * (-north / norm) / east_km;
        }
      }
      return at;
    }
    wanted -= length;
  }
  // Reached only when the span holds a single point, which is then returned.
  return points.front();
}

// Where a house number lies along a road: the fraction of the side's range that holds it, and
// on which side.
struct NumberPlace {
  // Midway along the road and on its left side until a range sets otherwise.
  double fraction = 0.5;
  bool left = true;
};

// The left range is tried before the right, so a number both ranges hold is placed on the left.
std::optional<NumberPlace> NumberAlong(const RoadView& road, int32_t number) {
  for (const AddressRange* range : {&road.left, &road.right}) {
    if (range->empty())
      continue;
    const int32_t low = std::min(range->from, range->to);
    const int32_t high = std::max(range->from, range->to);
    // The number must lie in the range and share its start's parity. For the range 100 to 198, 150
    // gives (150 - 100) / 98, about 0.51, while 151 is skipped as odd; the reversed range 198 to
    // 100 gives 48 / 98.
    if (number < low || number > high || (number - range->from) % 2 != 0)
      continue;
    return NumberPlace{range->from == range->to
                           ? 0.5
                           : static_cast<double>(number - range->from) / (range->to - range->from),
                       range == &road.left};
  }
  return std::nullopt;
}

// Joins street, city and state with ", " and appends the postal code after a space; the country is
// left out, and empty fields add no separators.
std::string FullText(const StreetAddress& address) {
  std::string text = address.street;
  for (const std::string* part : {&address.city, &address.state}) {
    if (part->empty())
      continue;
    if (!text.empty())
      text += ", ";
    text += *part;
  }
  if (!address.postal_code.empty())
    text += (text.empty() ? "" : " ") + address.postal_code;
  return text;
}

FoundAt AddressResult(const LatLon& position, StreetAddress address) {
  // The name is built before the address is moved into the result.
  std::string name = FullText(address);
  return {position, FoundObject{std::move(name), kTypeAddress, std::move(address)}};
}

struct StreetWanted {
  std::string name;  // as written
  std::optional<int32_t> number;
};

// Leading digits followed by a space become the house number: "221 Baker St" gives 221 and "Baker
// St", while "42" alone or "42nd St" stays whole as the name.
StreetWanted SplitNumber(const std::string& street) {
  std::string name = street;
  std::optional<int32_t> number;
  size_t digits = 0;
  while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[digits])))
    ++digits;
  // Fewer than nine digits keeps the number below 100,000,000, within what std::stoi and int32_t
  // can hold.
  if (digits > 0 && digits < 9 && digits < name.size() && name[digits] == ' ') {
    number = std::stoi(name.substr(0, digits));
    name = Trim(name.substr(digits));
  }
  return {name, number};
}

// The addresses on the roads of a normalised name: with 'strict', only those in the city (or the
// other city), state and postal code asked for that hold the number. One result per address,
// however many road records of the street hold it.
std::vector<FoundAt> StreetMatches(const WorldIndex& index, const StreetAddress& wanted,
                                   const std::string& other_city, const std::string& normalized,
                                   std::optional<int32_t> number, bool strict) {
  const CompactWorld& world = index.world;
  std::vector<FoundAt> results;
  for (const uint32_t road_index : index.streets.RoadsNamed(normalized)) {
    const RoadView road = world.roads[road_index];
    if (road.points.empty())
      continue;
    // Only fields that were asked for filter; the city may match either the asked city or the
    // other city.
    if (strict &&
        ((!wanted.city.empty() && !Same(wanted.city, road.city) && !Same(other_city, road.city)) ||
         (!wanted.state.empty() && !Same(wanted.state, road.state)) ||
         (!wanted.postal_code.empty() && !Same(wanted.postal_code, road.postal_code)))) {
      continue;
    }
    const std::optional<NumberPlace> along =
        number ? NumberAlong(road, *number) : std::optional<NumberPlace>();
    // Without 'strict', roads that lack the number still count and are placed at their middle
    // under the bare street name.
    if (number && !along && strict)
      continue;
    // A positive setback puts left-side numbers to the left of the road's direction and right-side
    // numbers to the right.
    const LatLon position = along ? AlongPolyline(road.points, along->fraction,
                                                  along->left ? kHouseSetbackKm : -kHouseSetbackKm)
                                  : AlongPolyline(road.points, 0.5);
    const std::string name(road.name);
    const std::string street = along ? std::to_string(*number) + " " + name : name;
    FoundAt result =
        AddressResult(position, {street, std::string(road.city), std::string(road.state),
                                 std::string(road.postal_code), world.country});
    // Duplicates are found by the full address text, so several road records of one street in one
    // city give one result; each check scans every earlier result.
    const bool seen = std::any_of(results.begin(), results.end(), [&](const FoundAt& found) {
      return found.object.name == result.object.name;
    });
    if (!seen)
      results.push_back(std::move(result));
  }
  return results;
}

// Nearly matching streets, closest names first, for a street whose name matches none.
constexpr size_t kNearMissNames = 5;

// A search text of two or more digits asks for area codes, which begin with a two-digit state
// code: the codes that begin with its digits, its trailing zeros after the state code standing
// for any digits ("53000": every code of state 53). Nothing for other texts.
std::optional<std::string> CodePrefix(const std::string& text) {
  // "53000" has its last non-zero digit at index 1, giving "53"; "5310" gives "531"; "00" has none
  // and keeps two digits, "00".
  if (text.size() < 2 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const size_t last = text.find_last_not_of('0');
  return text.substr(0, std::max<size_t>(2, last == std::string::npos ? 0 : last + 1));
}

// Adds the city and the county and state around the position in parentheses, skipping any that is
// empty or equals the name itself.
std::string ResultName(const WorldIndex& index, const std::string& name, const std::string& city,
                       const LatLon& position) {
  std::string where;
  for (const std::string& part :
       {city, AreaAround(index, kTypeCounty, position), AreaAround(index, kTypeState, position)}) {
    if (part.empty() || Same(part, name))
      continue;
    if (!where.empty())
      where += ", ";
    where += part;
  }
  return where.empty() ? name : name + " (" + where + ")";
}

}  // namespace

AddressResults FindAddress(const MapState& map, const StreetAddress& asked,
                           const std::string& other_city) {
  StreetAddress wanted = asked;
  // The state is passed through StateName before any comparison.
  wanted.state = StateName(Trim(asked.state));
  const CompactWorld& world = *map.world;
  const WorldIndex& index = *map.index;
  AddressResults found;
  // With a street: roads in the asked places, then roads anywhere, then the nearest street names;
  // each later step runs only when the earlier ones found nothing.
  if (!Trim(wanted.street).empty()) {
    const StreetWanted street = SplitNumber(Trim(wanted.street));
    const std::string normalized = NormalizedStreetName(street.name);
    found.results = StreetMatches(index, wanted, other_city, normalized, street.number, true);
    if (!found.results.empty()) {
      // One result is Good, several are Ambiguous.
      found.quality = found.results.size() == 1 ? kQualityGood : kQualityAmbiguous;
      return found;
    }
    found.results = StreetMatches(index, wanted, other_city, normalized, street.number, false);
    if (found.results.empty()) {
      // Near misses: those in the places asked for before those elsewhere, closest names first.
      std::vector<FoundAt> elsewhere;
      // Each near-miss name adds its results in the asked places at once; its results elsewhere
      // wait until every near name has been tried.
      for (const std::string& near : index.streets.NearMisses(normalized, kNearMissNames)) {
        for (FoundAt& result :
             StreetMatches(index, wanted, other_city, near, street.number, true)) {
          found.results.push_back(std::move(result));
        }
        for (FoundAt& result :
             StreetMatches(index, wanted, other_city, near, street.number, false)) {
          elsewhere.push_back(std::move(result));
        }
      }
      // Results elsewhere are appended only when no result of the same text is already present.
      for (FoundAt& result : elsewhere) {
        const bool seen =
            std::any_of(found.results.begin(), found.results.end(),
                        [&](const FoundAt& f) { return f.object.name == result.object.name; });
        if (!seen)
          found.results.push_back(std::move(result));
      }
    }
    // Results found only by loosening the search, or by near names, rate NoGoodMatch.
    found.quality = found.results.empty() ? kQualityNoMatch : kQualityNoGoodMatch;
    return found;
  }
  // Without a street, the first non-empty level decides: postal code, then city, then state.
  const std::pair<int32_t, std::string> levels[] = {{kTypePostalCode, Trim(wanted.postal_code)},
                                                    {kTypeCity, Trim(wanted.city)},
                                                    {kTypeState, Trim(wanted.state)}};
  for (const auto& [type, name] : levels) {
    if (name.empty())
      continue;
    for (const Area& area : world.areas) {
      if (area.type != type || !Same(area.name, name))
        continue;
      const LatLon middle = MiddleOf(area);
      // The asked state filters postal and city areas by the state around the area's middle point.
      if (!wanted.state.empty() && type != kTypeState &&
          !LiesIn(index, middle, Trim(wanted.state), {})) {
        continue;
      }
      found.results.push_back(AddressResult(
          middle, {"", type == kTypeCity ? area.name : AreaAround(index, kTypeCity, middle),
                   AreaAround(index, kTypeState, middle), type == kTypePostalCode ? area.name : "",
                   world.country}));
    }
    // Stops after the first non-empty level even when it found nothing, so an unknown postal code
    // does not fall back to the city.
    break;
  }
  found.quality = found.results.empty()       ? kQualityNoMatch
                  : found.results.size() == 1 ? kQualityGood
                                              : kQualityAmbiguous;
  return found;
}

std::optional<FoundAt> FindByText(const MapState& map, const std::string& text) {
  const CompactWorld& world = *map.world;
  const WorldIndex& index = *map.index;
  const std::vector<std::string> parts = Parts(text);
  // An empty first part (as in ", Ohio") names nothing.
  if (parts.front().empty())
    return std::nullopt;
  const auto in_areas = [&](const LatLon& point, std::initializer_list<const std::string*> texts) {
    for (size_t i = 1; i < parts.size(); ++i) {
      if (!parts[i].empty() && !LiesIn(index, point, parts[i], texts))
        return false;
    }
    return true;
  };
  // Places are matched by their whole name, and the first one whose position lies in the named
  // areas wins.
  for (const Place& place : world.places) {
    if (Same(place.name, parts.front()) &&
        in_areas(place.position,
                 {&place.address.city, &place.address.state, &place.address.postal_code})) {
      FoundObject object{place.name, kTypeOther, std::nullopt};
      // A place's address is attached only when it has a street.
      if (!place.address.street.empty())
        object.address = place.address;
      return FoundAt{place.position, std::move(object)};
    }
  }
  for (const Area& area : world.areas) {
    const LatLon middle = MiddleOf(area);
    if (Same(area.name, parts.front()) && in_areas(middle, {})) {
      return FoundAt{middle, FoundObject{area.name, area.type, std::nullopt}};
    }
  }
  // The text's second and third parts serve as city and state; further parts are ignored here.
  StreetAddress wanted;
  wanted.street = parts.front();
  if (parts.size() > 1)
    wanted.city = parts[1];
  if (parts.size() > 2)
    wanted.state = parts[2];
  AddressResults addresses = FindAddress(map, wanted, {});
  // An ambiguous address still gives its first result.
  if (addresses.quality == kQualityGood || addresses.quality == kQualityAmbiguous) {
    return std::move(addresses.results.front());
  }
  return std::nullopt;
}

std::vector<FoundAt> FindPlaces(const MapState& map, const std::string& text, bool with_areas) {
  const CompactWorld& world = *map.world;
  const WorldIndex& index = *map.index;
  const std::vector<std::string> parts = Parts(text);
  std::vector<FoundAt> results;
  if (parts.front().empty())
    return results;
  const auto in_areas = [&](const LatLon& point, std::initializer_list<const std::string*> texts) {
    for (size_t i = 1; i < parts.size(); ++i) {
      if (!parts[i].empty() && !LiesIn(index, point, parts[i], texts))
        return false;
    }
    return true;
  };
  for (const Place& place : world.places) {
    // Postal codes are not accepted as a place's own area text here, unlike in FindByText.
    if (Contains(place.name, parts.front()) &&
        in_areas(place.position, {&place.address.city, &place.address.state})) {
      FoundObject object{ResultName(index, place.name, place.address.city, place.position),
                         kTypeOther, std::nullopt};
      if (!place.address.street.empty())
        object.address = place.address;
      results.push_back({place.position, std::move(object)});
    }
  }
  if (with_areas) {
    const std::optional<std::string> code = CodePrefix(parts.front());
    for (const Area& area : world.areas) {
      const LatLon middle = MiddleOf(area);
      // Areas without a code never match by code; an area matched by code is named by its code.
      const bool by_code = code && !area.code.empty() && area.code.starts_with(*code);
      if ((by_code || Contains(area.name, parts.front())) && in_areas(middle, {})) {
        results.push_back(
            {middle, FoundObject{ResultName(index, by_code ? area.code : area.name, {}, middle),
                                 area.type, std::nullopt}});
      }
    }
  }
  return results;
}

}  // namespace engine
