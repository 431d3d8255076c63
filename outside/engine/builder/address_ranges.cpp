#include "outside/engine/builder/address_ranges.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <unordered_map>

#include "outside/engine/street_names.h"

namespace world_builder {

namespace {

constexpr double kMetresPerDegree = 6378150 * std::numbers::pi / 180;
constexpr double kNearestStreetMetres = 150;

bool HasAddresses(const engine::Road& road) {
  return !road.name.empty() && road.road_class >= 2 && road.road_class != 6 &&
         road.road_class != 7 && road.road_class != 8;
}

// Metres east and north of the origin, in a plane scaled at the origin's latitude.
struct Plane {
  engine::LatLon origin;
  double scale;
  explicit Plane(const engine::LatLon& at)
      : origin(at), scale(std::cos(at.latitude * std::numbers::pi / 180)) {}
  double East(const engine::LatLon& p) const {
    return (p.longitude - origin.longitude) * scale * kMetresPerDegree;
  }
  double North(const engine::LatLon& p) const {
    return (p.latitude - origin.latitude) * kMetresPerDegree;
  }
};

// The numbers of one side from 'start' to 'end' (the house numbers at the record's ends) with
// the parity 'odd', the end itself left out.
engine::AddressRange SideRange(int32_t start, int32_t end, bool odd) {
  const int32_t step = end >= start ? 1 : -1;
  int32_t from = start;
  int32_t to = end == start ? start : end - step;
  if ((from % 2 != 0) != odd)
    from += step;
  if ((to % 2 != 0) != odd)
    to -= step;
  if ((to - from) * step < 0 || from <= 0 || to <= 0)
    return {};
  return {from, to};
}

struct Sighting {
  int32_t number;
  double along;  // metres from the record's first point along it
  engine::LatLon position;
};

// The house numbers seen on each side of a record.
struct SidesSeen {
  std::vector<Sighting> left;
  std::vector<Sighting> right;
};

// How numbers grow along a street's axis: the number at a point 'metres' along it.
struct NumberLine {
  double at_start = 100;
  double per_metre = 1;
  int32_t At(double metres) const {
    return std::max(static_cast<int32_t>(std::lround(at_start + per_metre * metres)), 1);
  }
};

// The line through a street's own house numbers, by least squares, where they are spread far
// enough along it to say which way and how fast its numbers grow; else the plain rule.
NumberLine FittedLine(const std::vector<std::pair<double, int32_t>>& seen) {
  constexpr double kLeastSpreadMetres = 50;
  constexpr double kSteepestPerMetre = 20;
  if (seen.size() < 2)
    return {};
  double mean_metres = 0, mean_number = 0;
  for (const auto& [metres, number] : seen) {
    mean_metres += metres;
    mean_number += number;
  }
  mean_metres /= static_cast<double>(seen.size());
  mean_number /= static_cast<double>(seen.size());
  double spread = 0, together = 0;
  for (const auto& [metres, number] : seen) {
    spread += (metres - mean_metres) * (metres - mean_metres);
    together += (metres - mean_metres) * (number - mean_number);
  }
  const auto [lowest, highest] = std::minmax_element(seen.begin(), seen.end());
  if (highest->first - lowest->first < kLeastSpreadMetres)
    return {};
  const double per_metre = together / spread;
  if (per_metre == 0 || std::abs(per_metre) > kSteepestPerMetre)
    return {};
  return {mean_number - per_metre * mean_metres, per_metre};
}

void NumberByRule(std::vector<engine::Road>& roads, const std::vector<size_t>& street,
                  const std::map<size_t, SidesSeen>& seen) {
  engine::LatLon south_west{90, 180};
  engine::LatLon north_east{-90, -180};
  for (const size_t index : street) {
    for (const engine::LatLon& p : roads[index].points) {
      south_west = {std::min(south_west.latitude, p.latitude),
                    std::min(south_west.longitude, p.longitude)};
      north_east = {std::max(north_east.latitude, p.latitude),
                    std::max(north_east.longitude, p.longitude)};
    }
  }
  const Plane plane(south_west);
  const bool east_west = plane.East(north_east) >= plane.North(north_east);
  const auto metres_along = [&](const engine::LatLon& p) {
    return east_west ? plane.East(p) : plane.North(p);
  };
  std::vector<std::pair<double, int32_t>> numbers;
  for (const size_t index : street) {
    if (const auto found = seen.find(index); found != seen.end()) {
      for (const auto* side : {&found->second.left, &found->second.right}) {
        for (const Sighting& sighting : *side)
          numbers.emplace_back(metres_along(sighting.position), sighting.number);
      }
    }
  }
  const NumberLine line = FittedLine(numbers);
  for (const size_t index : street) {
    engine::Road& road = roads[index];
    const int32_t start = line.At(metres_along(road.points.front()));
    const int32_t end = line.At(metres_along(road.points.back()));
    // Odd on the left going the way numbers grow: on the right going against it.
    const bool left_odd = end >= start;
    road.left = SideRange(start, end, left_odd);
    road.right = SideRange(start, end, !left_odd);
  }
}

struct NearestPoint {
  double distance = std::numeric_limits<double>::max();
  double along = 0;
  bool left = false;
};

NearestPoint NearestOn(const engine::Road& road, const engine::LatLon& position) {
  const Plane plane(position);
  NearestPoint nearest;
  double walked = 0;
  for (size_t index = 0; index + 1 < road.points.size(); ++index) {
    const double ax = plane.East(road.points[index]), ay = plane.North(road.points[index]);
    const double bx = plane.East(road.points[index + 1]), by = plane.North(road.points[index + 1]);
    const double dx = bx - ax, dy = by - ay;
    const double length = std::hypot(dx, dy);
    const double t =
        length > 0 ? std::clamp((-ax * dx - ay * dy) / (length * length), 0.0, 1.0) : 0.0;
    const double distance = std::hypot(ax + t * dx, ay + t * dy);
    if (distance < nearest.distance) {
      // The position is the plane's origin: left of the segment when the turn from it is left.
      nearest = {distance, walked + t * length, dx * (-ay) - dy * (-ax) > 0};
    }
    walked += length;
  }
  return nearest;
}

// Lowest to highest in the direction the numbers grow along the record, at the parity most of
// them have.
engine::AddressRange ObservedRange(std::vector<Sighting> sightings) {
  std::sort(sightings.begin(), sightings.end(),
            [](const Sighting& a, const Sighting& b) { return a.along < b.along; });
  int32_t low = sightings.front().number, high = low, odd = 0;
  for (const Sighting& sighting : sightings) {
    low = std::min(low, sighting.number);
    high = std::max(high, sighting.number);
    odd += sighting.number % 2 != 0 ? 1 : -1;
  }
  const bool parity_odd = odd > 0 || (odd == 0 && low % 2 != 0);
  if ((low % 2 != 0) != parity_odd)
    low = low > 1 ? low - 1 : low + 1;
  if ((high % 2 != 0) != parity_odd)
    high += 1;
  const bool growing = sightings.back().number >= sightings.front().number;
  return growing ? engine::AddressRange{low, high} : engine::AddressRange{high, low};
}

engine::AddressRange OtherParity(const engine::AddressRange& range) {
  const int32_t step = range.to >= range.from ? 1 : -1;
  const int32_t from = range.from - step > 0 ? range.from - step : range.from + step;
  return {from, range.to + step};
}

// Each house number on the nearest record of its street, on its side.
std::map<size_t, SidesSeen> MatchSightings(const std::vector<engine::Road>& roads,
                                           const std::vector<OsmHouseNumber>& house_numbers) {
  // Matched the way an address search matches, so "333 W Broad St" numbers West Broad Street.
  std::unordered_map<std::string, std::vector<size_t>> by_name;
  for (size_t index = 0; index < roads.size(); ++index) {
    if (HasAddresses(roads[index]))
      by_name[engine::NormalizedStreetName(roads[index].name)].push_back(index);
  }
  std::map<size_t, SidesSeen> seen;
  for (const OsmHouseNumber& house : house_numbers) {
    const auto found = by_name.find(engine::NormalizedStreetName(house.street));
    if (found == by_name.end())
      continue;
    size_t best_road = 0;
    NearestPoint best;
    for (const size_t index : found->second) {
      const NearestPoint nearest = NearestOn(roads[index], house.position);
      if (nearest.distance < best.distance) {
        best = nearest;
        best_road = index;
      }
    }
    // A large building's middle may lie far from the street its door opens on.
    if (best.distance > kNearestStreetMetres + 1000 * house.reach_km)
      continue;
    SidesSeen& sides = seen[best_road];
    (best.left ? sides.left : sides.right).push_back({house.number, best.along, house.position});
  }
  return seen;
}

void NumberFromSightings(std::vector<engine::Road>& roads,
                         const std::map<size_t, SidesSeen>& seen) {
  for (const auto& [index, sides] : seen) {
    engine::Road& road = roads[index];
    if (!sides.left.empty())
      road.left = ObservedRange(sides.left);
    if (!sides.right.empty())
      road.right = ObservedRange(sides.right);
    if (sides.left.empty())
      road.left = OtherParity(road.right);
    if (sides.right.empty())
      road.right = OtherParity(road.left);
  }
}

}  // namespace

void NumberStreets(std::vector<engine::Road>& roads,
                   const std::vector<OsmHouseNumber>& house_numbers) {
  const std::map<size_t, SidesSeen> seen = MatchSightings(roads, house_numbers);
  std::map<std::tuple<std::string, std::string, std::string>, std::vector<size_t>> streets;
  for (size_t index = 0; index < roads.size(); ++index) {
    const engine::Road& road = roads[index];
    if (HasAddresses(road)) {
      const std::string& place = road.city.empty() ? road.postal_code : road.city;
      streets[{road.name, road.state, place}].push_back(index);
    }
  }
  for (const auto& [name, street] : streets)
    NumberByRule(roads, street, seen);
  NumberFromSightings(roads, seen);
}

}  // namespace world_builder
