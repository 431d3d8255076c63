// The map engine's own work at scale, on synthetic grid worlds of about 100,000 road records (a
// city) and a million: loading a binary world file (time, and resident memory per road record
// right after the load and after a round of queries), one route (median and 99th percentile), a
// 25 × 25 travel-time table, snapping, geocoding and reverse geocoding, a 10-minute drive-time
// zone and an 800 × 600 render. Snapping, routes and tables also on the installed real world
// (Columbus), routes and tables over the contraction hierarchy and, for comparison, by the search
// over the whole graph; and the time and memory it takes to prepare a hierarchy.
// Run: build/benchmarks/engine_scale_benchmark (the million-record world takes a minute to make)
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "benchmarks/peak_memory.h"
#include "outside/engine/builder/synthetic_world.h"
#include "outside/engine/drive_time_zone.h"
#include "outside/engine/map_render.h"
#include "outside/engine/map_search.h"
#include "outside/engine/road_network.h"
#include "outside/engine/route_plan.h"
#include "outside/engine/route_search.h"
#include "outside/engine/world_load.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCityBlocks = 224;     // 100,800 road records
constexpr int kMillionBlocks = 708;  // 1,003,944 road records
constexpr engine::LatLon kSouthWest{38.0, -98.0};

int64_t RecordsOf(int blocks) {
  return 2LL * blocks * (blocks + 1);
}

engine::LatLon Crossing(int blocks, int column, int row) {
  return world_builder::SyntheticCrossing(RecordsOf(blocks), kSouthWest, column, row);
}

double ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  double size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// The anonymous part of the resident memory (the heap and stacks, not mapped files' pages).
double AnonymousBytes() {
  return static_cast<double>(benchmarks::StatusKb("RssAnon:")) * 1024;
}

// Writes the binary world file of a grid in a child process, so that the memory of making it is
// not counted as the memory of loading it.
std::string WorldFileOf(int blocks) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("engine_scale_" + std::to_string(blocks) + ".mad"))
          .string();
  const pid_t child = fork();
  if (child == 0) {
    std::string error;
    const bool written =
        engine::WriteWorldFile(world_builder::SyntheticWorld(RecordsOf(blocks), kSouthWest), "",
                               engine::WorldFileForm::kBinary, path, &error);
    _exit(written ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    std::abort();
  }
  return path;
}

struct LoadedWorld {
  std::shared_ptr<engine::MapState> map;
  int blocks = 0;
  size_t records = 0;
  double load_seconds = 0;
  double file_bytes_per_record = 0;
  double bytes_per_record = 0;                          // right after loading
  double bytes_per_record_after_queries = 0;            // after a round of every kind of query
  double anonymous_bytes_per_record_after_queries = 0;  // of which the heap's
};

engine::LatLon RandomCorner(std::mt19937& random, int blocks);

// Snaps, reverse geocodes, geocodes and routes spread over the whole world.
void QueryRound(LoadedWorld& loaded) {
  std::mt19937 random(3);
  std::uniform_int_distribution<int> line(1, loaded.blocks - 1);
  std::string error;
  const double altitude_km = loaded.map->altitude_km;
  loaded.map->altitude_km = 1;  // a pixel of a metre
  for (int query = 0; query < 1000; ++query) {
    const engine::LatLon location = RandomCorner(random, loaded.blocks);
    benchmark::DoNotOptimize(engine::NearestRoadPoint(*loaded.map->index, location));
    loaded.map->centre = location;
    benchmark::DoNotOptimize(engine::ObjectsAtPixel(*loaded.map, 50, 50));
    benchmark::DoNotOptimize(engine::FindAddress(
        *loaded.map,
        {world_builder::SyntheticAddress(line(random), line(random)), "", "Kansas", "", ""}, ""));
    if (query % 50 == 0) {
      benchmark::DoNotOptimize(
          engine::PlanRoute(*loaded.map->index, loaded.map->road_speeds_kmh,
                            {{location, "A", engine::kPreferQuickest},
                             {RandomCorner(random, loaded.blocks), "B", engine::kPreferQuickest}},
                            &error));
    }
  }
  loaded.map->altitude_km = altitude_km;
}

LoadedWorld& WorldOf(int blocks) {
  static std::map<int, std::unique_ptr<LoadedWorld>> worlds;
  std::unique_ptr<LoadedWorld>& loaded = worlds[blocks];
  if (loaded)
    return *loaded;
  loaded = std::make_unique<LoadedWorld>();
  loaded->blocks = blocks;
  const std::string path = WorldFileOf(blocks);
  const double before = ResidentBytes();
  const double anonymous_before = AnonymousBytes();
  const auto start = Clock::now();
  const engine::WorldFileLoad load = engine::LoadWorldFile(path);
  if (!load.index)
    std::abort();
  loaded->map = engine::NewMapState(nullptr, load.index, 1, path);
  loaded->load_seconds = std::chrono::duration<double>(Clock::now() - start).count();
  loaded->records = load.index->world.roads.size();
  const auto records = static_cast<double>(loaded->records);
  loaded->bytes_per_record = (ResidentBytes() - before) / records;
  loaded->file_bytes_per_record = static_cast<double>(std::filesystem::file_size(path)) / records;
  QueryRound(*loaded);
  loaded->bytes_per_record_after_queries = (ResidentBytes() - before) / records;
  loaded->anonymous_bytes_per_record_after_queries =
      (AnonymousBytes() - anonymous_before) / records;
  return *loaded;
}

engine::LatLon RandomCorner(std::mt19937& random, int blocks) {
  std::uniform_int_distribution<int> line(1, blocks - 1);
  const engine::LatLon corner = Crossing(blocks, line(random), line(random));
  // Between corners, so that a stop is snapped onto a block.
  return {corner.latitude + 0.0001, corner.longitude + 0.0005};
}

// Per-call times of an operation, reported as median and 99th percentile in microseconds: the
// time that passed, and the thread's CPU time, which other work on a busy machine disturbs less.
class CallTimes {
 public:
  template <typename Operation>
  void Time(Operation&& operation) {
    const auto start = Clock::now();
    const double cpu_start = ThreadCpuMicroseconds();
    operation();
    cpu_times_.push_back(ThreadCpuMicroseconds() - cpu_start);
    times_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  void Report(benchmark::State& state) {
    Report(state, times_, "");
    Report(state, cpu_times_, "_cpu");
  }

 private:
  static double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
  }
  static void Report(benchmark::State& state, std::vector<double>& times, const std::string& kind) {
    std::sort(times.begin(), times.end());
    if (times.empty())
      return;
    state.counters["median" + kind + "_us"] = times[times.size() / 2];
    state.counters["p99" + kind + "_us"] =
        times[std::min(times.size() - 1, times.size() * 99 / 100)];
  }

  std::vector<double> times_;
  std::vector<double> cpu_times_;
};

void BM_Load(benchmark::State& state) {
  const LoadedWorld& loaded = WorldOf(static_cast<int>(state.range(0)));
  for (auto _ : state)
    state.SetIterationTime(loaded.load_seconds);
  state.counters["records"] = static_cast<double>(loaded.records);
  state.counters["load_s"] = loaded.load_seconds;
  state.counters["file_bytes_per_record"] = loaded.file_bytes_per_record;
  state.counters["bytes_per_record"] = loaded.bytes_per_record;
  state.counters["bytes_per_record_after_queries"] = loaded.bytes_per_record_after_queries;
  state.counters["anonymous_bytes_per_record_after_queries"] =
      loaded.anonymous_bytes_per_record_after_queries;
}
BENCHMARK(BM_Load)
    ->Arg(kCityBlocks)
    ->Arg(kMillionBlocks)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_Route(benchmark::State& state) {
  const LoadedWorld& loaded = WorldOf(static_cast<int>(state.range(0)));
  std::mt19937 random(19);
  CallTimes times;
  std::string error;
  for (auto _ : state) {
    const std::vector<engine::RouteStopInput> stops{
        {RandomCorner(random, loaded.blocks), "A", engine::kPreferQuickest},
        {RandomCorner(random, loaded.blocks), "B", engine::kPreferQuickest}};
    times.Time([&] {
      benchmark::DoNotOptimize(
          engine::PlanRoute(*loaded.map->index, loaded.map->road_speeds_kmh, stops, &error));
    });
  }
  times.Report(state);
}
BENCHMARK(BM_Route)->Arg(kCityBlocks)->Arg(kMillionBlocks)->Unit(benchmark::kMicrosecond);

void BM_TravelTimeTable25(benchmark::State& state) {
  const LoadedWorld& loaded = WorldOf(static_cast<int>(state.range(0)));
  std::mt19937 random(25);
  for (auto _ : state) {
    std::vector<engine::RoadPoint> points;
    for (int i = 0; i < 25; ++i)
      points.push_back(
          *engine::NearestRoadPoint(*loaded.map->index, RandomCorner(random, loaded.blocks)));
    benchmark::DoNotOptimize(loaded.map->index->routes.TravelTimeTable(
        {loaded.map->index->graph, loaded.map->road_speeds_kmh, engine::kPreferQuickest}, points));
  }
}
BENCHMARK(BM_TravelTimeTable25)
    ->Arg(kCityBlocks)
    ->Arg(kMillionBlocks)
    ->Unit(benchmark::kMillisecond);

// One leg between the same kind of points by the search over the whole graph, which the
// hierarchy replaced: the figure to compare BM_Route with.
void BM_RouteFullSearch(benchmark::State& state) {
  const LoadedWorld& loaded = WorldOf(static_cast<int>(state.range(0)));
  const engine::WorldIndex& index = *loaded.map->index;
  std::mt19937 random(19);
  CallTimes times;
  for (auto _ : state) {
    const auto from = engine::NearestRoadPoint(index, RandomCorner(random, loaded.blocks));
    const auto to = engine::NearestRoadPoint(index, RandomCorner(random, loaded.blocks));
    times.Time([&] {
      benchmark::DoNotOptimize(engine::CheapestLeg(
          {index.graph, engine::kDefaultSpeedsKmh, engine::kPreferQuickest}, *from, *to));
    });
  }
  times.Report(state);
}
BENCHMARK(BM_RouteFullSearch)->Arg(kCityBlocks)->Arg(kMillionBlocks)->Unit(benchmark::kMicrosecond);

void BM_Snap(benchmark::State& state) {
  const LoadedWorld& loaded = WorldOf(static_cast<int>(state.range(0)));
  std::mt19937 random(5);
  for (auto _ : state) {
    const engine::LatLon location = RandomCorner(random, loaded.blocks);
    benchmark::DoNotOptimize(engine::NearestRoadPoint(*loaded.map->index, location));
  }
}
BENCHMARK(BM_Snap)->Arg(kCityBlocks)->Arg(kMillionBlocks)->Unit(benchmark::kMicrosecond);

void BM_Geocode(benchmark::State& state) {
  const LoadedWorld& loaded = WorldOf(static_cast<int>(state.range(0)));
  std::mt19937 random(7);
  std::uniform_int_distribution<int> line(1, loaded.blocks - 1);
  int found = 0, asked = 0;
  for (auto _ : state) {
    const engine::StreetAddress address{world_builder::SyntheticAddress(line(random), line(random)),
                                        "", "Kansas", "", ""};
    const engine::AddressResults results = engine::FindAddress(*loaded.map, address, "");
    found += results.quality == engine::kQualityGood;
    ++asked;
  }
  state.counters["good_share"] = asked ? static_cast<double>(found) / asked : 0;
}
BENCHMARK(BM_Geocode)->Arg(kCityBlocks)->Arg(kMillionBlocks)->Unit(benchmark::kMicrosecond);

void BM_ReverseGeocode(benchmark::State& state) {
  LoadedWorld& loaded = WorldOf(static_cast<int>(state.range(0)));
  std::mt19937 random(11);
  loaded.map->altitude_km = 1;  // a pixel of a metre
  for (auto _ : state) {
    loaded.map->centre = RandomCorner(random, loaded.blocks);
    // The view has no window: 100 by 100 pixels, the location at pixel (50, 50).
    benchmark::DoNotOptimize(engine::ObjectsAtPixel(*loaded.map, 50, 50));
  }
}
BENCHMARK(BM_ReverseGeocode)->Arg(kCityBlocks)->Arg(kMillionBlocks)->Unit(benchmark::kMicrosecond);

void BM_DriveTimeZone10Minutes(benchmark::State& state) {
  const LoadedWorld& loaded = WorldOf(static_cast<int>(state.range(0)));
  std::mt19937 random(13);
  std::string error;
  size_t vertices = 0, zones = 0;
  for (auto _ : state) {
    const auto zone = engine::DriveTimeZone(*loaded.map->index, loaded.map->road_speeds_kmh,
                                            RandomCorner(random, loaded.blocks), 10, &error);
    vertices += zone ? zone->outline.size() : 0;
    ++zones;
  }
  state.counters["outline_vertices"] =
      zones ? static_cast<double>(vertices) / static_cast<double>(zones) : 0;
}
BENCHMARK(BM_DriveTimeZone10Minutes)
    ->Arg(kCityBlocks)
    ->Arg(kMillionBlocks)
    ->Unit(benchmark::kMillisecond);

void BM_Render800x600(benchmark::State& state) {
  LoadedWorld& loaded = WorldOf(static_cast<int>(state.range(0)));
  std::mt19937 random(17);
  engine::View view;
  view.width = 800;
  view.height = 600;
  view.altitude_km = 6;  // 4.8 km across: street names and places are drawn
  for (auto _ : state) {
    view.centre = RandomCorner(random, loaded.blocks);
    benchmark::DoNotOptimize(engine::RenderView(*loaded.map, view));
  }
}
BENCHMARK(BM_Render800x600)->Arg(kCityBlocks)->Arg(kMillionBlocks)->Unit(benchmark::kMillisecond);

// The installed real world (Columbus and Portland): its binary file mapped, with the hierarchy it
// stores, and points on Columbus roads to route between.
struct RealWorld {
  std::shared_ptr<const engine::WorldIndex> index;
  std::vector<engine::RoadPoint> columbus;
};

const RealWorld& Columbus() {
  static const RealWorld real = [] {
    RealWorld loaded;
    const engine::WorldFileLoad load =
        engine::LoadWorldFile(std::string(ENGINE_SHARE_DIR) + "/north_america.mad");
    if (!load.index)
      std::abort();
    loaded.index = load.index;
    std::mt19937 random(3);
    const engine::RoadTable& roads = loaded.index->world.roads;
    while (loaded.columbus.size() < 2000) {
      const size_t road = std::uniform_int_distribution<size_t>(0, roads.size() - 1)(random);
      const std::span<const engine::LatLon> points = roads.Points(road);
      // Columbus lies east of 100° W, Portland west of it.
      if (points.size() < 2 || points[0].longitude < -100)
        continue;
      const double t = std::uniform_real_distribution<double>(0, 1)(random);
      loaded.columbus.push_back(
          {road,
           0,
           t,
           {points[0].latitude + t * (points[1].latitude - points[0].latitude),
            points[0].longitude + t * (points[1].longitude - points[0].longitude)}});
    }
    return loaded;
  }();
  return real;
}

// Snapping a location near a Columbus road, off it by about 30 m, to the nearest road point.
void BM_ColumbusSnap(benchmark::State& state) {
  const RealWorld& real = Columbus();
  std::mt19937 random(5);
  std::uniform_int_distribution<size_t> pick(0, real.columbus.size() - 1);
  for (auto _ : state) {
    const engine::LatLon& on_road = real.columbus[pick(random)].position;
    benchmark::DoNotOptimize(engine::NearestRoadPoint(
        *real.index, {on_road.latitude + 0.0003, on_road.longitude - 0.0002}));
  }
}
BENCHMARK(BM_ColumbusSnap)->Unit(benchmark::kMicrosecond);

// One route between two Columbus road points: range(0) 0, the leg over the hierarchy; 1, the leg
// by the search over the whole graph; 2, the whole route through the planner (snapping the
// stops, the leg, the directions).
void BM_ColumbusRoute(benchmark::State& state) {
  const RealWorld& real = Columbus();
  const engine::RouteCost cost{real.index->graph, engine::kDefaultSpeedsKmh,
                               engine::kPreferQuickest};
  std::mt19937 random(19);
  std::uniform_int_distribution<size_t> pick(0, real.columbus.size() - 1);
  CallTimes times;
  std::string error;
  size_t found = 0, asked = 0;
  for (auto _ : state) {
    const engine::RoadPoint& from = real.columbus[pick(random)];
    const engine::RoadPoint& to = real.columbus[pick(random)];
    const std::vector<engine::RouteStopInput> stops{{from.position, "A", engine::kPreferQuickest},
                                                    {to.position, "B", engine::kPreferQuickest}};
    times.Time([&] {
      switch (state.range(0)) {
        case 0:
          found += real.index->routes.CheapestLeg(cost, from, to).has_value();
          break;
        case 1:
          found += engine::CheapestLeg(cost, from, to).has_value();
          break;
        default:
          found +=
              engine::PlanRoute(*real.index, engine::kDefaultSpeedsKmh, stops, &error).has_value();
      }
    });
    ++asked;
  }
  times.Report(state);
  state.counters["found_share"] =
      asked ? static_cast<double>(found) / static_cast<double>(asked) : 0;
}
BENCHMARK(BM_ColumbusRoute)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A 25 × 25 travel-time table between Columbus road points; range(0) 1: by the search over the
// whole graph.
void BM_ColumbusTable25(benchmark::State& state) {
  const RealWorld& real = Columbus();
  const engine::RouteCost cost{real.index->graph, engine::kDefaultSpeedsKmh,
                               engine::kPreferQuickest};
  std::mt19937 random(25);
  std::uniform_int_distribution<size_t> pick(0, real.columbus.size() - 1);
  for (auto _ : state) {
    std::vector<engine::RoadPoint> points;
    for (int i = 0; i < 25; ++i)
      points.push_back(real.columbus[pick(random)]);
    benchmark::DoNotOptimize(state.range(0) == 1
                                 ? engine::TravelTimeTable(cost, points)
                                 : real.index->routes.TravelTimeTable(cost, points));
  }
}
BENCHMARK(BM_ColumbusTable25)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Preparing the hierarchy of a world's graph for the default metric (blocks, or 0 for the real
// world): its time, the nodes left uncontracted (the core), the bytes of its arrays per road
// record, and the growth of peak memory.
void BM_PrepareHierarchy(benchmark::State& state) {
  const int blocks = static_cast<int>(state.range(0));
  const engine::WorldIndex& index = blocks == 0 ? *Columbus().index : *WorldOf(blocks).map->index;
  const double records = static_cast<double>(index.world.roads.size());
  const long peak_before = benchmarks::PeakResidentKb();
  size_t bytes = 0, nodes = 0, arcs = 0, core = 0;
  for (auto _ : state) {
    const engine::HierarchyArrays arrays =
        engine::PrepareHierarchy({index.graph, engine::kDefaultSpeedsKmh, engine::kPreferQuickest});
    nodes = arrays.node_entry_edge.size();
    arcs = arrays.arcs.size();
    core =
        static_cast<size_t>(std::count(arrays.rank.begin(), arrays.rank.end(),
                                       *std::max_element(arrays.rank.begin(), arrays.rank.end())));
    bytes = arrays.junction_first_node.size() * 4 + arrays.node_entry_edge.size() * 4 +
            arrays.edge_head_node.size() * 4 + arrays.arc_first.size() * 4 +
            arrays.arcs.size() * sizeof(engine::HierarchyArc) + arrays.rank.size() * 4;
  }
  state.counters["records"] = records;
  state.counters["graph_edges"] = static_cast<double>(index.graph.EdgeCount());
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["arcs"] = static_cast<double>(arcs);
  state.counters["core_nodes"] = static_cast<double>(core);
  state.counters["bytes_per_record"] = static_cast<double>(bytes) / records;
  state.counters["peak_growth_mb"] =
      static_cast<double>(benchmarks::PeakResidentKb() - peak_before) / 1024;
}
BENCHMARK(BM_PrepareHierarchy)
    ->Arg(0)
    ->Arg(kCityBlocks)
    ->Arg(kMillionBlocks)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
