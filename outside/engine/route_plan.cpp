/*
 * Turns a list of stops into a driven route, and finds a quicker order for them. Each stop is
 * first snapped to a nearby road point. PlanRoute then gets the cheapest leg between each pair of
 * consecutive stops and flattens the legs into steps. A departure step comes before the first leg,
 * and an arrival step follows each leg. AddLegSteps merges pieces on roads of one name and words
 * each turn from the change of bearing. QuickestOrder works on a table of travel times between the
 * snapped stops and reorders only the stops between the first and the last.
 */
#include "outside/engine/route_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "outside/engine/road_network.h"
#include "outside/engine/route_search.h"
#include "outside/engine/view.h"

namespace engine {

namespace {

// Marks an unreachable pair. Any sum that includes it stays infinite, which is how QuickestOrder
// detects an order it cannot drive.
constexpr double kUnreached = std::numeric_limits<double>::infinity();

// Stops at the first stop that has no road point, or whose road point is farther than kMaxSnapKm,
// and writes that stop's name into *error. Otherwise the result has one point per stop, in the
// stops' order.
std::optional<std::vector<RoadPoint>> Snap(const WorldIndex& index,
                                           const std::vector<RouteStopInput>& stops,
                                           std::string* error) {
  std::vector<RoadPoint> points;
  for (const RouteStopInput& stop : stops) {
    const std::optional<RoadPoint> point = NearestRoadPoint(index, stop.position);
    if (!point || point->km_away > kMaxSnapKm) {
      *error = "Unable to get directions: there is no road near the stop \"" + stop.name + "\".";
      return std::nullopt;
    }
    points.push_back(*point);
  }
  return points;
}

// Compass bearing in degrees (0 north, 90 east) from a to b.
double Bearing(const LatLon& a, const LatLon& b) {
  // Flat-earth approximation: longitude differences are shrunk by the cosine of a's latitude so
  // they compare with latitude differences. The result lies in (-180, 180], with west negative.
  const double east = (b.longitude - a.longitude) * std::cos(a.latitude * std::numbers::pi / 180);
  return std::atan2(east, b.latitude - a.latitude) * 180 / std::numbers::pi;
}

const char* Heading(double bearing) {
  static const char* const kNames[] = {"North", "Northeast", "East", "Southeast",
                                       "South", "Southwest", "West", "Northwest"};
  // Rounds to the nearest of eight 45-degree sectors and folds negative sectors into 0..7. For
  // example, -100 gives -2.22, which rounds to -2, and ((-2 % 8) + 8) % 8 = 6, West. Both 180 and
  // -180 give South.
  const int sector = static_cast<int>(std::lround(bearing / 45.0));
  return kNames[((sector % 8) + 8) % 8];
}

std::string RoadName(const RoadView& road) {
  return road.name.empty() ? "(unnamed road)" : std::string(road.name);
}

// The driving steps of one leg: stretches along roads of one name make one step.
void AddLegSteps(const CompactWorld& world, const std::vector<LegPiece>& pieces, RoutePlan* plan) {
  // Exit bearing of the previous step. It is empty only before the leg's first step, which is
  // therefore always worded as Head with a compass direction.
  std::optional<double> last_bearing;
  for (size_t i = 0; i < pieces.size();) {
    RouteStep step;
    step.road = RoadName(world.roads[pieces[i].road]);
    step.start = pieces[i].from;
    step.path.push_back(step.start);
    size_t j = i;
    // Consecutive pieces join while the road name matches, so adjacent unnamed roads also merge as
    // (unnamed road). The first piece always matches itself, so j > i and the path holds at least
    // two points.
    for (; j < pieces.size() && RoadName(world.roads[pieces[j].road]) == step.road; ++j) {
      step.km += pieces[j].km;
      step.hours += pieces[j].hours;
      step.path.push_back(pieces[j].to);
    }
    // The turn compares the first stretch of the new step with the final stretch of the previous
    // step.
    const double bearing = Bearing(step.path[0], step.path[1]);
    if (!last_bearing) {
      step.type = kDirectionStraight;
      step.text = std::string("Head ") + Heading(bearing) + " on " + step.road;
    } else {
      double turn = bearing - *last_bearing;
      // Brings the difference into [-180, 180] so that crossing north does not read as a near-full
      // turn. From 350 to 10 degrees, the raw -340 becomes 20, a bear right; a positive value
      // means a right turn.
      turn = std::remainder(turn, 360.0);
      const bool right = turn > 0;
      if (std::fabs(turn) < 20) {
        step.type = kDirectionStraight;
        step.text = "Continue onto " + step.road;
      } else if (std::fabs(turn) < 60) {
        step.type = right ? kDirectionBearRight : kDirectionBearLeft;
        step.text = std::string("Bear ") + (right ? "RIGHT" : "LEFT") + " onto " + step.road;
      } else if (std::fabs(turn) < 150) {
        step.type = right ? kDirectionTurnRight : kDirectionTurnLeft;
        step.text = std::string("Turn ") + (right ? "RIGHT" : "LEFT") + " onto " + step.road;
      } else {
        step.type = kDirectionUTurn;
        step.text = "Make a U-turn onto " + step.road;
      }
    }
    last_bearing = Bearing(step.path[step.path.size() - 2], step.path.back());
    // The plan's totals grow leg by leg; stop steps add nothing to them.
    plan->km += step.km;
    plan->hours += step.hours;
    plan->steps.push_back(std::move(step));
    i = j;
  }
}

RouteStep StopStep(const std::string& word, const std::vector<RouteStopInput>& stops,
                   size_t index) {
  RouteStep step;
  step.type = kDirectionStop;
  step.text = word + " " + stops[index].name;
  step.start = stops[index].position;
  // The stop index lets ScheduleRoute attach arrival and departure times to this step.
  step.stop = index;
  step.path = {step.start};
  return step;
}

}  // namespace

std::optional<RoutePlan> PlanRoute(const WorldIndex& index, const double speeds_kmh[9],
                                   const std::vector<RouteStopInput>& stops, std::string* error) {
  if (stops.size() < 2) {
    *error = "Unable to get directions: a route needs at least two stops.";
    return std::nullopt;
  }
  const std::optional<std::vector<RoadPoint>> points = Snap(index, stops, error);
  if (!points)
    return std::nullopt;
  RoutePlan plan;
  plan.steps.push_back(StopStep("Depart", stops, 0));
  // Each leg is costed by the preference of the stop it leaves, so a route can mix quickest,
  // shortest and main-road legs.
  for (size_t leg = 0; leg + 1 < stops.size(); ++leg) {
    const RouteCost cost{index.graph, speeds_kmh, stops[leg].preference};
    const std::optional<Leg> found =
        index.routes.CheapestLeg(cost, (*points)[leg], (*points)[leg + 1]);
    if (!found) {
      *error = "Unable to get directions: no road leads from the stop \"" + stops[leg].name +
               "\" to the stop \"" + stops[leg + 1].name + "\".";
      return std::nullopt;
    }
    // AddLegSteps resets its bearing memory on each call, so the first step after every stop is a
    // Head step rather than a turn.
    AddLegSteps(index.world, found->pieces, &plan);
    plan.steps.push_back(StopStep("Arrive", stops, leg + 1));
  }
  return plan;
}

std::optional<std::vector<size_t>> QuickestOrder(const WorldIndex& index,
                                                 const double speeds_kmh[9],
                                                 const std::vector<RouteStopInput>& stops,
                                                 std::string* error) {
  const size_t count = stops.size();
  std::vector<size_t> order(count);
  for (size_t i = 0; i < count; ++i)
    order[i] = i;
  // With three stops or fewer, at most one lies in between, so the given order is returned as is,
  // without snapping or checking reachability.
  if (count < 4)
    return order;
  const std::optional<std::vector<RoadPoint>> points = Snap(index, stops, error);
  if (!points)
    return std::nullopt;
  const std::vector<std::vector<double>> hours =
      index.routes.TravelTimeTable(RouteCost{index.graph, speeds_kmh, kPreferQuickest}, *points);
  const auto total = [&hours](const std::vector<size_t>& candidate) {
    double sum = 0;
    for (size_t i = 1; i < candidate.size(); ++i)
      sum += hours[candidate[i - 1]][candidate[i]];
    return sum;
  };
  // Every order of up to eight stops in between; a reversal search beyond that.
  std::vector<size_t> best = order;
  // Up to ten stops leaves eight or fewer in the middle, at most 8! = 40320 orders. Starting from
  // the sorted identity order, next_permutation visits each arrangement once before returning
  // false. The strict < keeps the earliest of equally quick orders.
  if (count <= 10) {
    std::vector<size_t> candidate = order;
    while (std::next_permutation(candidate.begin() + 1, candidate.end() - 1)) {
      if (total(candidate) < total(best))
        best = candidate;
    }
  } else {
    // Reversing positions i..j, with i at least 1 and j at most count - 2, never moves the first
    // or last stop. Each improvement is kept at once, and passes repeat until a whole pass changes
    // nothing. Totals are recomputed in full because a reversal also flips the direction of travel
    // within the segment.
    for (bool improved = true; improved;) {
      improved = false;
      for (size_t i = 1; i + 2 < count; ++i) {
        for (size_t j = i + 1; j + 1 < count; ++j) {
          std::vector<size_t> candidate = best;
          std::reverse(candidate.begin() + static_cast<std::ptrdiff_t>(i),
                       candidate.begin() + static_cast<std::ptrdiff_t>(j) + 1);
          if (total(candidate) < total(best)) {
            best = std::move(candidate);
            improved = true;
          }
        }
      }
    }
  }
  // An infinite total means some consecutive pair in the best order has no road between them.
  if (total(best) == kUnreached) {
    *error = "Unable to get directions: the stops cannot all be reached by road.";
    return std::nullopt;
  }
  return best;
}

}  // namespace engine
