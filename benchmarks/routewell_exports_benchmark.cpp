// The cost of the main jobs through Routewell's C exports, as a GIS calls them, beside the
// engine's own work for the same job on the same world (Columbus, Ohio, as engine-install
// installs it): a route between two addresses, geocoding an address, naming a point, a 10-minute
// zone and an 800 by 600 street map. Each job runs as /exports (the loaded libroutewell.so, the
// dispatch layer and the engine control in between) and as /engine (the engine's functions
// called directly), so the difference is what Routewell and the dispatch layer add.
// Run: build/benchmarks/routewell_exports_benchmark
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "outside/engine/drive_time_zone.h"
#include "outside/engine/installation.h"
#include "outside/engine/map_render.h"
#include "outside/engine/map_search.h"
#include "outside/engine/route_plan.h"
#include "outside/engine/world_load.h"
#include "platform/base/environment.h"
#include "platform/base/library.h"
#include "platform/base/paths.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_styles.h"
#include "routewell.h"

namespace {

constexpr char kWorld[] = ENGINE_SHARE_DIR "/north_america.mad";

// BalletMet, 322 Mount Vernon Avenue, and 1540 Olentangy River Road, where the world geocodes
// them; a point on Mount Vernon Avenue; COSI; and downtown's extent for the street map.
constexpr engine::LatLon kFrom{39.969398, -82.992575};
constexpr engine::LatLon kTo{39.992555, -83.025665};
constexpr engine::LatLon kOnTheStreet{39.96933, -82.9926};
constexpr engine::LatLon kCosi{39.959976, -83.006816};
constexpr double kExtent[4] = {-83.015, 39.95, -82.98, 39.972};

template <typename Function>
Function* Export(const platform::Library& library, const char* name) {
  auto* function = library.Find<Function>(name);
  if (function == nullptr)
    std::abort();
  return function;
}

// A prefix with the engine and the Columbus world installed, Routewell loaded and started for
// an 800 by 600 GIS map window, and the same world loaded for the engine's own calls.
struct Columbus {
  Columbus() {
    prefix = (std::filesystem::temp_directory_path() / "routewell-benchmark-XXXXXX").string();
    if (mkdtemp(prefix.data()) == nullptr)
      std::abort();
    setenv("PLATFORM_PREFIX", prefix.c_str(), 1);
    engine::InstallOptions options;
    options.engine_library = std::string(PRODUCT_LIBRARY_DIR) + "/libmappoint.so";
    options.usa_world = kWorld;
    options.eur_world = ENGINE_SHARE_DIR "/europe.mad";
    std::string error;
    if (!engine::Install(options, &error))
      std::abort();
    platform::SetEnvironmentValue("TEMP", "C:\\Temp");
    std::filesystem::create_directories(*platform::ToNativePath("C:\\Temp"));

    routewell = platform::Library::Load(std::string(PRODUCT_LIBRARY_DIR) + "/libroutewell.so");
    if (!routewell.IsLoaded())
      std::abort();
    platform::ui::WindowClass window_class;
    window_class.procedure = platform::ui::DefWindowProc;
    window_class.class_name = "RoutewellBenchmarkMap";
    platform::ui::RegisterClass(window_class);
    window = platform::ui::CreateWindowEx(0, "RoutewellBenchmarkMap", "Map", platform::ui::kWsPopup,
                                          0, 0, 800, 600, 0, 0, nullptr);
    int16_t north_america = 0, europe = 0;
    Export<decltype(MP_GetMapRegionsInstalled)>(routewell, "MP_GetMapRegionsInstalled")(
        window, &north_america, &europe);
    if (Export<decltype(MP_Initialize)>(routewell, "MP_Initialize")(1, window) != 1)
      std::abort();

    const engine::WorldFileLoad load = engine::LoadWorldFile(kWorld);
    if (!load.index)
      std::abort();
    map = engine::NewMapState(nullptr, load.index, 1, kWorld);
  }
  ~Columbus() {
    Export<decltype(MP_UnInitialize)>(routewell, "MP_UnInitialize")();
    std::filesystem::remove_all(prefix);
  }

  std::string prefix;
  platform::Library routewell;
  PLATFORM_HWND window = 0;
  std::shared_ptr<engine::MapState> map;
};

Columbus& TheCity() {
  static Columbus city;
  return city;
}

void BM_Route_Exports(benchmark::State& state) {
  const Columbus& city = TheCity();
  auto* route = Export<decltype(MP_Routing_CalcBetween2Points)>(city.routewell,
                                                                "MP_Routing_CalcBetween2Points");
  for (auto _ : state) {
    int32_t distance = 0;
    if (route(kFrom.longitude, kFrom.latitude, kTo.longitude, kTo.latitude, &distance) < 0)
      state.SkipWithError("no route");
  }
}
BENCHMARK(BM_Route_Exports)->Unit(benchmark::kMicrosecond);

void BM_Route_Engine(benchmark::State& state) {
  const Columbus& city = TheCity();
  const std::vector<engine::RouteStopInput> stops{{kFrom, "1", engine::kPreferQuickest},
                                                  {kTo, "2", engine::kPreferQuickest}};
  std::string error;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        engine::PlanRoute(*city.map->index, city.map->road_speeds_kmh, stops, &error));
}
BENCHMARK(BM_Route_Engine)->Unit(benchmark::kMicrosecond);

void BM_Geocode_Exports(benchmark::State& state) {
  const Columbus& city = TheCity();
  auto* geocode = Export<decltype(MP_GeocodeAddress)>(city.routewell, "MP_GeocodeAddress");
  for (auto _ : state) {
    double longitude = 0, latitude = 0;
    if (geocode("322 Mount Vernon Avenue", "Columbus", "", "Ohio", "43215", 0, &longitude,
                &latitude, 0, 1, 0, "") != 1) {
      state.SkipWithError("not a good match");
    }
  }
}
BENCHMARK(BM_Geocode_Exports)->Unit(benchmark::kMicrosecond);

void BM_Geocode_Engine(benchmark::State& state) {
  const Columbus& city = TheCity();
  const engine::StreetAddress address{"322 Mount Vernon Avenue", "Columbus", "Ohio", "43215", ""};
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::FindAddress(*city.map, address, ""));
}
BENCHMARK(BM_Geocode_Engine)->Unit(benchmark::kMicrosecond);

void BM_ReverseGeocode_Exports(benchmark::State& state) {
  const Columbus& city = TheCity();
  auto* name_point = Export<decltype(MP_ReverseGeocode)>(city.routewell, "MP_ReverseGeocode");
  for (auto _ : state) {
    double longitude = kOnTheStreet.longitude, latitude = kOnTheStreet.latitude;
    char name[256] = "";
    if (name_point(&longitude, &latitude, name) != 1)
      state.SkipWithError("nothing named");
  }
}
BENCHMARK(BM_ReverseGeocode_Exports)->Unit(benchmark::kMicrosecond);

void BM_ReverseGeocode_Engine(benchmark::State& state) {
  Columbus& city = TheCity();
  city.map->centre = kOnTheStreet;
  city.map->altitude_km = 1;
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::ObjectsAtPixel(*city.map, 50, 50));
}
BENCHMARK(BM_ReverseGeocode_Engine)->Unit(benchmark::kMicrosecond);

void BM_Zone10Minutes_Exports(benchmark::State& state) {
  const Columbus& city = TheCity();
  auto* zone = Export<decltype(MP_Drivezone_Generate)>(city.routewell, "MP_Drivezone_Generate");
  for (auto _ : state) {
    if (zone(kCosi.longitude, kCosi.latitude, 10) == 0)
      state.SkipWithError("no zone");
  }
}
BENCHMARK(BM_Zone10Minutes_Exports)->Unit(benchmark::kMillisecond);

void BM_Zone10Minutes_Engine(benchmark::State& state) {
  const Columbus& city = TheCity();
  std::string error;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        engine::DriveTimeZone(*city.map->index, city.map->road_speeds_kmh, kCosi, 10, &error));
}
BENCHMARK(BM_Zone10Minutes_Engine)->Unit(benchmark::kMillisecond);

// The street map of downtown as a GIF, 800 by 600 (the window's size), with its control points.
void BM_StreetMap800x600_Exports(benchmark::State& state) {
  const Columbus& city = TheCity();
  auto* get_map = Export<decltype(MP_GetMap2)>(city.routewell, "MP_GetMap2");
  const std::string path = city.prefix + "/downtown.gif";
  for (auto _ : state) {
    double longitudes[7] = {}, latitudes[7] = {};
    longitudes[6] = (kExtent[0] + kExtent[2]) / 2;
    latitudes[6] = (kExtent[1] + kExtent[3]) / 2;
    int32_t width = 800, height = 600;
    double target = 0;  // the extent's own width
    if (get_map(kExtent[0], kExtent[1], kExtent[2], kExtent[3], 0, path.c_str(), longitudes,
                latitudes, &width, &height, 0, 0, &target, 0) != 1) {
      state.SkipWithError("no map");
    }
  }
}
BENCHMARK(BM_StreetMap800x600_Exports)->Unit(benchmark::kMillisecond);

// The engine's drawing of the same view alone.
void BM_StreetMap800x600_Engine(benchmark::State& state) {
  const Columbus& city = TheCity();
  engine::View view;
  view.centre = {(kExtent[1] + kExtent[3]) / 2, (kExtent[0] + kExtent[2]) / 2};
  view.width = 800;
  view.height = 600;
  // The extent's width at its middle latitude over 800 pixels, a thousandth of the altitude each.
  view.altitude_km =
      engine::DistanceKm({view.centre.latitude, kExtent[0]}, {view.centre.latitude, kExtent[2]}) /
      800 * engine::kPixelsPerAltitude;
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::RenderView(*city.map, view));
}
BENCHMARK(BM_StreetMap800x600_Engine)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
