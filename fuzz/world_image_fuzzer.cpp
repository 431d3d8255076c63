// Feeds arbitrary bytes to the map engine's binary world reader: a whole world whose parts all
// answer (routes over its stored hierarchy too), or an error naming the byte, never a partial
// world, never a crash.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "outside/engine/road_network.h"
#include "outside/engine/route_plan.h"
#include "outside/engine/world_image.h"
#include "outside/engine/world_index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Mapped files start on a page; the copy starts on a word as they do.
  std::vector<uint64_t> words((size + 7) / 8);
  if (size > 0)
    std::memcpy(words.data(), data, size);
  const auto bytes = std::as_bytes(std::span(words)).first(size);
  try {
    const engine::WorldIndex index(nullptr, bytes);
    const engine::LatLon somewhere{40.0, -83.0};
    if (const auto point = engine::NearestRoadPoint(index, somewhere);
        point && index.world.roads.Points(point->road).size() < point->segment + 2) {
      std::abort();
    }
    index.spatial.SegmentsIn({39, -84, 41, -82});
    index.spatial.AreasAt(index.world, somewhere);
    index.streets.NearMisses("main st", 3);
    // Routes and tables over the hierarchy the file stores.
    const engine::RouteCost cost{index.graph, engine::kDefaultSpeedsKmh, engine::kPreferQuickest};
    std::vector<engine::RoadPoint> points;
    for (size_t road = 0; road < index.world.roads.size() && points.size() < 3; ++road) {
      const auto road_points = index.world.roads.Points(road);
      if (road_points.size() >= 2)
        points.push_back({road, 0, 0, road_points[0]});
    }
    if (points.size() >= 2)
      index.routes.CheapestLeg(cost, points.front(), points.back());
    index.routes.TravelTimeTable(cost, points);
    for (size_t node = 0; node < index.graph.NodeCount(); ++node) {
      for (uint32_t edge = index.graph.FirstEdge(node); edge < index.graph.FirstEdge(node + 1);
           ++edge) {
        index.graph.TurnAllowed(edge, edge);
      }
    }
  } catch (const engine::ImageError&) {
  }
  return 0;
}
