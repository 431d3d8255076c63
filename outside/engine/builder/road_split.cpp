#include "outside/engine/builder/road_split.h"

#include <unordered_map>
#include <unordered_set>

namespace world_builder {

namespace {

struct PieceEnds {
  int32_t road;  // index of the road record
  int64_t first_node;
  int64_t last_node;
};

bool SamePosition(const engine::LatLon& a, const engine::LatLon& b) {
  return a.latitude == b.latitude && a.longitude == b.longitude;
}

std::unordered_set<int64_t> Junctions(const OsmExtract& extract) {
  std::unordered_map<int64_t, int32_t> uses;
  for (const OsmRoad& road : extract.roads) {
    for (size_t index = 0; index < road.nodes.size(); ++index) {
      if (index == 0 || road.nodes[index] != road.nodes[index - 1])
        ++uses[road.nodes[index]];
    }
  }
  std::unordered_set<int64_t> junctions;
  for (const auto& [node, count] : uses) {
    if (count >= 2)
      junctions.insert(node);
  }
  // A restriction's node is where its roads must end, even where the data has it on one way.
  for (const OsmRestriction& restriction : extract.restrictions)
    junctions.insert(restriction.via_node);
  return junctions;
}

}  // namespace

SplitRoads SplitAtJunctions(const OsmExtract& extract) {
  const std::unordered_set<int64_t> junctions = Junctions(extract);
  SplitRoads split;
  std::unordered_map<int64_t, std::vector<PieceEnds>> pieces_of_way;
  for (const OsmRoad& way : extract.roads) {
    engine::Road piece;
    piece.road_class = way.road_class;
    piece.name = way.name;
    piece.one_way = way.one_way;
    piece.speed_kmh = way.speed_kmh;
    int64_t first_node = way.nodes.front();
    const auto finish = [&](int64_t last_node) {
      if (piece.points.size() >= 2) {
        pieces_of_way[way.id].push_back(
            {static_cast<int32_t>(split.roads.size()), first_node, last_node});
        split.roads.push_back(piece);
      }
      piece.points.erase(piece.points.begin(), piece.points.end() - 1);
      first_node = last_node;
    };
    for (size_t index = 0; index < way.nodes.size(); ++index) {
      const int64_t node = way.nodes[index];
      const engine::LatLon& position = extract.node_positions.at(node);
      if (piece.points.empty() || !SamePosition(piece.points.back(), position))
        piece.points.push_back(position);
      const bool last = index + 1 == way.nodes.size();
      if (index > 0 && (last || junctions.count(node)))
        finish(node);
    }
  }
  for (const OsmRestriction& restriction : extract.restrictions) {
    const auto touching = [&](int64_t way) {
      std::vector<int32_t> roads;
      const auto found = pieces_of_way.find(way);
      if (found == pieces_of_way.end())
        return roads;
      for (const PieceEnds& piece : found->second) {
        if (piece.first_node == restriction.via_node || piece.last_node == restriction.via_node)
          roads.push_back(piece.road);
      }
      return roads;
    };
    // The from and to ways must end at the node; one that passes through it (and so gives a
    // record on each side) leaves the turn meant unknown, and the restriction is left out.
    const std::vector<int32_t> from = touching(restriction.from_way);
    const std::vector<int32_t> to = touching(restriction.to_way);
    if (from.size() == 1 && to.size() == 1)
      split.restrictions.push_back({from[0], to[0], restriction.only});
  }
  return split;
}

}  // namespace world_builder
