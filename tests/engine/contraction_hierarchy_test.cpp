// Routes and travel-time tables over contraction hierarchies against the search over the whole
// graph (the reference): the same costs and the same kind of legs, on a small block where a
// one-way road and turn restrictions force detours, and on the real North American world with the
// hierarchy its file stores.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>

#include "outside/engine/contraction_hierarchy.h"
#include "outside/engine/route_plan.h"
#include "outside/engine/world_file.h"
#include "outside/engine/world_load.h"

namespace engine_test {
namespace {

using engine::RoadPoint;

bool SameCost(double reference, double hierarchy) {
  if (std::isinf(reference) || std::isinf(hierarchy))
    return reference == hierarchy;
  return std::fabs(reference - hierarchy) <= 1e-9 * std::max(1.0, reference);
}

RoadPoint PointOn(std::span<const engine::LatLon> points, size_t road, size_t segment, double t) {
  const engine::LatLon& a = points[segment];
  const engine::LatLon& b = points[segment + 1];
  return {
      road,
      segment,
      t,
      {a.latitude + t * (b.latitude - a.latitude), a.longitude + t * (b.longitude - a.longitude)}};
}

// Compares one leg: found by both or by neither, at the same cost, and a leg of the hierarchy
// that starts and ends at the points and whose pieces follow on from each other.
void ExpectSameLeg(const engine::ContractionHierarchy& hierarchy, const engine::RouteCost& cost,
                   const RoadPoint& from, const RoadPoint& to, const std::string& label) {
  const std::optional<engine::Leg> reference = engine::CheapestLeg(cost, from, to);
  const std::optional<engine::Leg> found = engine::HierarchyLeg(hierarchy, cost, from, to);
  ASSERT_EQ(found.has_value(), reference.has_value()) << label;
  if (!found)
    return;
  EXPECT_TRUE(SameCost(reference->cost, found->cost))
      << label << ": " << reference->cost << " against " << found->cost;
  double hours = 0;
  for (size_t i = 0; i < found->pieces.size(); ++i) {
    hours += found->pieces[i].hours;
    if (i > 0) {
      EXPECT_NEAR(found->pieces[i].from.latitude, found->pieces[i - 1].to.latitude, 1e-9) << label;
      EXPECT_NEAR(found->pieces[i].from.longitude, found->pieces[i - 1].to.longitude, 1e-9)
          << label;
    }
  }
  if (cost.preference == engine::kPreferQuickest) {
    EXPECT_NEAR(hours, found->cost, 1e-9) << label;
  }
  if (!found->pieces.empty()) {
    EXPECT_NEAR(found->pieces.front().from.latitude, from.position.latitude, 1e-9) << label;
    EXPECT_NEAR(found->pieces.back().to.longitude, to.position.longitude, 1e-9) << label;
  }
}

void ExpectSameTable(const engine::ContractionHierarchy& hierarchy, const engine::RouteCost& cost,
                     const std::vector<RoadPoint>& points) {
  const auto reference = engine::TravelTimeTable(cost, points);
  const auto found = engine::HierarchyCosts(hierarchy, cost, points, points);
  for (size_t i = 0; i < points.size(); ++i) {
    for (size_t j = 0; j < points.size(); ++j) {
      EXPECT_TRUE(SameCost(reference[i][j], found[i][j]))
          << i << " to " << j << ": " << reference[i][j] << " against " << found[i][j];
    }
  }
}

std::string Road(const std::string& name, int one_way, const std::string& points) {
  return "road\t5\t" + name + "\t" + std::to_string(one_way) + "\t\t\t\t\t\t" + points + "\n";
}

TEST(ContractionHierarchyTest, AgreesWithTheFullSearchAroundOneWaysAndTurnRestrictions) {
  // A square block (South, East, North, West), Spur going on east from its south-east corner,
  // and an island road that nothing joins. Every point on every road to every other.
  const std::string block = Road("South", 0, "0 0, 0 0.01") + Road("East", 0, "0 0.01, 0.01 0.01") +
                            Road("North", 0, "0.01 0.01, 0.01 0") + Road("West", 0, "0.01 0, 0 0") +
                            Road("Spur", 0, "0 0.01, 0 0.02") + Road("Island", 0, "1 0, 1 0.01");
  constexpr int32_t kSouth = 0, kEast = 1, kNorth = 2, kSpur = 4;
  const struct {
    const char* label;
    int32_t one_way_road;  // -1: none
    std::vector<engine::TurnRestriction> restrictions;
  } cases[] = {
      {"plain", -1, {}},
      {"South one-way", kSouth, {}},
      {"no South to Spur", -1, {{kSouth, kSpur, false}}},
      {"only Spur to East", -1, {{kSpur, kEast, true}}},
      {"one-way and two restrictions", kNorth, {{kSouth, kSpur, false}, {kSpur, kEast, true}}},
  };
  for (const auto& c : cases) {
    engine::WorldLoad load = engine::ParseWorld("MAPWORLD 1\nregion\tUSA\n" + block, "block.mad");
    ASSERT_TRUE(load.world) << load.error;
    engine::World world = *load.world;
    if (c.one_way_road >= 0)
      world.roads[c.one_way_road].one_way = 1;
    world.turn_restrictions = c.restrictions;
    const engine::RoadGraph graph(world);
    // Contracted to the end, to a core of densely joined nodes, and not at all (all core).
    for (const double core_degree : {engine::HierarchyLimits{}.core_degree, 2.0, 0.0})
      for (const int32_t preference : {engine::kPreferQuickest, engine::kPreferShortest}) {
        const engine::RouteCost cost{graph, engine::kDefaultSpeedsKmh, preference};
        const engine::HierarchyArrays arrays = engine::PrepareHierarchy(cost, {core_degree});
        const engine::ContractionHierarchy hierarchy(arrays);
        std::vector<RoadPoint> points;
        for (size_t road = 0; road < world.roads.size(); ++road) {
          for (const double t : {0.0, 0.25, 0.75, 1.0})
            points.push_back(PointOn(world.roads[road].points, road, 0, t));
        }
        for (const RoadPoint& from : points) {
          for (const RoadPoint& to : points) {
            ExpectSameLeg(hierarchy, cost, from, to,
                          std::string(c.label) + ": road " + std::to_string(from.road) + " at " +
                              std::to_string(from.t) + " to road " + std::to_string(to.road) +
                              " at " + std::to_string(to.t));
          }
        }
        ExpectSameTable(hierarchy, cost, points);

        // Arrays as a file gives them back: these fit the graph, damaged ones do not.
        EXPECT_TRUE(engine::HierarchyFits(hierarchy.view(), graph));
        engine::HierarchyArrays damaged = arrays;
        damaged.arcs.back().node = static_cast<uint32_t>(hierarchy.NodeCount());
        EXPECT_FALSE(engine::HierarchyFits(engine::HierarchyView::Of(damaged), graph));
        damaged = arrays;
        damaged.edge_head_node.pop_back();
        EXPECT_FALSE(engine::HierarchyFits(engine::HierarchyView::Of(damaged), graph));
      }
  }
}

TEST(ContractionHierarchyTest, AgreesWithTheFullSearchOnTheRealWorld) {
  const engine::WorldFileLoad load =
      engine::LoadWorldFile(std::string(ENGINE_SHARE_DIR) + "/north_america.mad");
  ASSERT_TRUE(load.index) << load.error;
  const engine::RoadTable& roads = load.index->world.roads;
  const engine::RoadGraph& graph = load.index->graph;
  std::mt19937 random(19);
  const auto random_point = [&](size_t road) {
    const size_t segments = roads.Points(road).size() - 1;
    return PointOn(roads.Points(road), road,
                   std::uniform_int_distribution<size_t>(0, segments - 1)(random),
                   std::uniform_real_distribution<double>(0, 1)(random));
  };
  const auto any_road = [&] {
    for (;;) {
      const size_t road = std::uniform_int_distribution<size_t>(0, roads.size() - 1)(random);
      if (roads.Points(road).size() >= 2)
        return road;
    }
  };
  // The roads of the turns that restrictions forbid, as the graph keeps them.
  std::vector<std::pair<uint32_t, uint32_t>> forbidden;
  for (uint32_t edge = 0; edge < graph.EdgeCount(); ++edge) {
    const uint32_t junction = graph.Edge(edge).to;
    for (uint32_t next = graph.FirstEdge(junction); next < graph.FirstEdge(junction + 1); ++next) {
      if (!graph.TurnAllowed(edge, next))
        forbidden.push_back({graph.Edge(edge).road, graph.Edge(next).road});
    }
  }
  // Columbus and Portland lie in one world: many pairs have no road between them. Legs also
  // start on the roads of forbidden turns, so that they pass the restricted junctions.
  ASSERT_FALSE(forbidden.empty());
  std::vector<std::pair<RoadPoint, RoadPoint>> pairs;
  for (int i = 0; i < 150; ++i)
    pairs.push_back({random_point(any_road()), random_point(any_road())});
  for (size_t i = 0; i < forbidden.size(); i += 3) {
    const auto [from_road, to_road] = forbidden[i];
    pairs.push_back({random_point(from_road), random_point(any_road())});
    pairs.push_back({random_point(from_road), random_point(to_road)});
  }

  const double changed_speeds[9] = {90, 80, 70, 60, 50, 40, 30, 20, 10};
  const struct {
    const char* label;
    const double* speeds;
    int32_t preference;
    size_t pair_step;    // the metrics beyond the default on fewer pairs
    double core_degree;  // 0: the hierarchy the file stores
  } metrics[] = {
      {"quickest", engine::kDefaultSpeedsKmh, engine::kPreferQuickest, 1, 0},
      {"shortest", engine::kDefaultSpeedsKmh, engine::kPreferShortest, 4,
       engine::HierarchyLimits{}.core_degree},
      {"main roads", engine::kDefaultSpeedsKmh, engine::kPreferMainRoads, 4,
       engine::HierarchyLimits{}.core_degree},
      {"changed speeds", changed_speeds, engine::kPreferQuickest, 4,
       engine::HierarchyLimits{}.core_degree},
      {"quickest with a large core", engine::kDefaultSpeedsKmh, engine::kPreferQuickest, 8, 3},
  };
  for (const auto& metric : metrics) {
    const engine::RouteCost cost{graph, metric.speeds, metric.preference};
    std::optional<engine::ContractionHierarchy> prepared;
    if (metric.core_degree > 0)
      prepared.emplace(engine::PrepareHierarchy(cost, {metric.core_degree}));
    const engine::ContractionHierarchy& hierarchy =
        prepared ? *prepared : load.index->routes.Default();
    size_t reached = 0;
    for (size_t i = 0; i < pairs.size(); i += metric.pair_step) {
      const auto& [from, to] = pairs[i];
      ExpectSameLeg(hierarchy, cost, from, to,
                    std::string(metric.label) + " pair " + std::to_string(i));
      reached += engine::CheapestLeg(cost, from, to).has_value();
    }
    EXPECT_GT(reached, pairs.size() / metric.pair_step / 4) << metric.label;
    std::vector<RoadPoint> points;
    for (int i = 0; i < 25; ++i)
      points.push_back(random_point(any_road()));
    ExpectSameTable(hierarchy, cost, points);
  }
}

}  // namespace
}  // namespace engine_test
