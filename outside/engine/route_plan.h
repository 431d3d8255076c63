// Routes over the road network: the fastest (or shortest) way through a list of stops, as
// turn-by-turn steps, and the order of the stops between the first and the last that makes the
// trip quickest.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "outside/engine/world_index.h"

namespace engine {

// How a leg from a stop to the next is chosen.
enum SegmentPreference : int32_t {
  kPreferQuickest = 0,
  kPreferShortest = 1,
  kPreferMainRoads = 2,  // quickest, with streets and smaller roads counting double
};

// Direction types: driving steps by how they turn, and the stops.
enum DirectionType : int32_t {
  kDirectionStraight = 1,  // head off, or continue onto another road
  kDirectionTurnLeft = 2,
  kDirectionTurnRight = 3,
  kDirectionBearLeft = 4,
  kDirectionBearRight = 5,
  kDirectionUTurn = 6,
  kDirectionStop = 9,
};

struct RouteStopInput {
  LatLon position;
  std::string name;
  int32_t preference = kPreferQuickest;
};

// One direction: a stop (departure or arrival) or a stretch driven along one road.
struct RouteStep {
  int32_t type = kDirectionStop;
  std::string text;
  std::string road;  // the road driven; empty for stops
  double km = 0;
  double hours = 0;          // driving time; 0 for stops
  LatLon start;              // where the direction begins
  size_t stop = 0;           // for stops, the stop's index
  std::vector<LatLon> path;  // the stretch's points (one point for stops)
};

struct RoutePlan {
  std::vector<RouteStep> steps;
  double km = 0;
  double hours = 0;  // driving time
};

// Plans a route through the stops in order; nothing, with *error set to a text that begins with
// "Unable to get directions", when a stop is far from any road or no road leads on.
std::optional<RoutePlan> PlanRoute(const WorldIndex& index, const double speeds_kmh[9],
                                   const std::vector<RouteStopInput>& stops, std::string* error);

// The quickest order of the stops, the first and last kept in place, from the table of travel
// times between every two of them; nothing, with *error set, when a stop cannot be reached.
std::optional<std::vector<size_t>> QuickestOrder(const WorldIndex& index,
                                                 const double speeds_kmh[9],
                                                 const std::vector<RouteStopInput>& stops,
                                                 std::string* error);

}  // namespace engine
