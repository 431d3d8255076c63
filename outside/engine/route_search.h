// The cheapest ways over the road graph between points on roads, honouring one-way roads and
// turn restrictions: a goal-directed (A*) search for one leg, and one search per origin for a
// table of costs to many points. States are the edges a search arrives by, so that a turn
// restriction applies to the road a junction is entered from.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "outside/engine/road_graph.h"
#include "outside/engine/road_network.h"

namespace engine {

// What a leg minimises.
struct RouteCost {
  const RoadGraph& graph;
  const double* class_speeds_kmh;  // 9 of them
  int32_t preference;              // a SegmentPreference

  double Hours(uint32_t edge) const;
  double Of(uint32_t edge) const;
  // Never more than the cost of any way over that many kilometres.
  double LeastFor(double km) const;
};

// A stretch of one leg along one road record.
struct LegPiece {
  uint32_t road = 0;
  LatLon from;
  LatLon to;
  double km = 0;
  double hours = 0;
};

struct Leg {
  double cost = 0;
  std::vector<LegPiece> pieces;  // stretches of no length left out
};

// An edge and the share of it that is driven.
struct PartialEdge {
  uint32_t edge = kNoEdge;
  double share = 0;
};

// The edges that leave a road point (along its segment to its end, and against it back to its
// start) with the share of each still to drive; and the edges that reach it from a node, with
// the share of each driven.
std::vector<PartialEdge> Departures(const RoadGraph& graph, const RoadPoint& point);
std::vector<PartialEdge> Arrivals(const RoadGraph& graph, const RoadPoint& point);

// The way from one point to the other without leaving their segment: the edge driven and its
// cost; no edge and infinity when they lie on different segments or the second is not ahead in
// a way the segment may be driven.
struct DirectWay {
  uint32_t edge = kNoEdge;
  double cost = std::numeric_limits<double>::infinity();
};
DirectWay DirectBetween(const RouteCost& cost, const RoadPoint& from, const RoadPoint& to);

// The leg that departs 'from' by edges.front(), drives the rest of 'edges' whole and reaches 'to'
// by 'last' (edges empty: 'last' alone, from one point to the other on its segment). Its cost is
// summed in driving order, so that every search that finds the same way reports the same cost.
Leg LegAlong(const RouteCost& cost, const RoadPoint& from, const RoadPoint& to,
             const std::vector<uint32_t>& edges, uint32_t last);

// The cheapest way from one road point to another; nothing when no road leads there.
std::optional<Leg> CheapestLeg(const RouteCost& cost, const RoadPoint& from, const RoadPoint& to);

// The cost of the cheapest way from one road point to each of the others; infinity for those
// that no road leads to.
std::vector<double> CostsToEach(const RouteCost& cost, const RoadPoint& from,
                                const std::vector<RoadPoint>& to);

// The costs between every two of the points: row i from point i.
std::vector<std::vector<double>> TravelTimeTable(const RouteCost& cost,
                                                 const std::vector<RoadPoint>& points);

}  // namespace engine
