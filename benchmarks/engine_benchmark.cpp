// The map engine through the dispatch layer, as Routewell drives it: rendering an 800 by 600
// view and exporting it (copy map and a GIF; a saved web page), and the memory of creating and
// releasing locations and maps; and the drawing alone of 800 by 600 views of a real city
// (Columbus, Ohio). Run: build/benchmarks/engine_benchmark
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "outside/engine/installation.h"
#include "outside/engine/map_render.h"
#include "outside/engine/world_load.h"
#include "platform/com/control.h"
#include "platform/com/dispatch_driver.h"
#include "platform/gfx/image_file.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_styles.h"

namespace {

using platform::com::DispatchDriver;
using platform::com::Variant;

struct Engine {
  Engine() {
    prefix = (std::filesystem::temp_directory_path() / "engine-benchmark-XXXXXX").string();
    if (mkdtemp(prefix.data()) == nullptr)
      std::abort();
    setenv("PLATFORM_PREFIX", prefix.c_str(), 1);
    engine::InstallOptions options;
    options.engine_library = std::string(PRODUCT_LIBRARY_DIR) + "/libmappoint.so";
    options.usa_world = std::string(ENGINE_SHARE_DIR) + "/fixture_usa.mad";
    options.eur_world = std::string(ENGINE_SHARE_DIR) + "/fixture_eur.mad";
    std::string error;
    if (!engine::Install(options, &error))
      std::abort();
    platform::ui::WindowClass window_class;
    window_class.procedure = platform::ui::DefWindowProc;
    window_class.class_name = "EngineBenchmarkHost";
    platform::ui::RegisterClass(window_class);
    host = platform::ui::CreateWindowEx(0, "EngineBenchmarkHost", "", platform::ui::kWsPopup, 0, 0,
                                        800, 600, 0, 0, nullptr);
    if (platform::com::CreateControl(engine::kClassId, host, 0, 0, 800, 600,
                                     platform::ui::kWsVisible, 0, &control,
                                     &error) != platform::com::kOk) {
      std::abort();
    }
    control_driver = DispatchDriver(control.object);
    map = DispatchDriver(control_driver.CallObject(11, {Variant::I2(1)}));
    DispatchDriver(
        map.CallObject(0x6020222, {Variant::R8(47.62), Variant::R8(-122.29), Variant::R8(6.0)}))
        .Call(0x6020018);
  }
  ~Engine() { std::filesystem::remove_all(prefix); }

  std::string prefix;
  PLATFORM_HWND host = 0;
  platform::com::Control control;
  DispatchDriver control_driver;
  DispatchDriver map;
};

Engine& TheEngine() {
  static Engine engine;
  return engine;
}

// Copy map, take the bitmap from the clipboard and save it as a GIF, as the engine host does
// with versions 16 and 17.
void BM_CopyMapAndSaveGif(benchmark::State& state) {
  Engine& engine = TheEngine();
  const std::string path = engine.prefix + "/mainmap.gif";
  for (auto _ : state) {
    engine.map.Call(0x6020202);
    platform::ui::OpenClipboard(engine.host);
    const platform::gfx::Bitmap* bitmap = platform::ui::GetClipboardData(platform::ui::kCfBitmap);
    if (!bitmap || !platform::gfx::SaveImageFile(*bitmap, path, nullptr))
      std::abort();
    platform::ui::CloseClipboard();
  }
}
BENCHMARK(BM_CopyMapAndSaveGif)->Unit(benchmark::kMillisecond);

// A saved web page with an 800 by 600 map image, as older versions export.
void BM_SaveWebPage(benchmark::State& state) {
  Engine& engine = TheEngine();
  const std::string page = engine.prefix + "/mpmi.html";
  for (auto _ : state) {
    const DispatchDriver pages(engine.map.GetObject(0x600022E));
    DispatchDriver(
        pages.CallObject(0x6020024,
                         {Variant::Text(page), Variant::Object(engine.map.GetObject(0x6000016)),
                          Variant::Text(""), Variant::Bool(true), Variant::Bool(false),
                          Variant::Bool(false), Variant::I4(800), Variant::I4(600)}))
        .Call(-801);
  }
}
BENCHMARK(BM_SaveWebPage)->Unit(benchmark::kMillisecond);

size_t HeapInUse() {
  return mallinfo2().uordblks;
}

// 1000 cycles of a new map with a few locations and a distance, each released at once; the heap
// in use after the cycles is reported against the heap before them (after one warm-up cycle).
void BM_CreateAndReleaseMapsAndLocations(benchmark::State& state) {
  Engine& engine = TheEngine();
  const auto cycle = [&engine] {
    const DispatchDriver map(engine.control_driver.CallObject(11, {Variant::I2(1)}));
    for (int i = 0; i < 4; ++i) {
      const Variant a = Variant::Object(
          map.CallObject(0x6020222, {Variant::R8(47.6), Variant::R8(-122.3 - i * 0.01)}));
      const Variant b =
          Variant::Object(map.CallObject(0x602020E, {Variant::I4(10 * i), Variant::I4(20 * i)}));
      benchmark::DoNotOptimize(map.Call(0x6020203, {a, b}).r8());
    }
  };
  cycle();
  const size_t before = HeapInUse();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i)
      cycle();
  }
  state.counters["heap_growth_bytes"] =
      static_cast<double>(HeapInUse()) - static_cast<double>(before);
}
BENCHMARK(BM_CreateAndReleaseMapsAndLocations)->Unit(benchmark::kMillisecond)->Iterations(3);

// An 800 by 600 view of Columbus drawn from the real world, at an altitude in metres: 8000 shows
// downtown 6.4 km across (street names, places), 30000 the city 24 km across.
void BM_RenderColumbus(benchmark::State& state) {
  static const std::shared_ptr<engine::MapState> columbus = [] {
    const engine::WorldFileLoad load =
        engine::LoadWorldFile(std::string(ENGINE_SHARE_DIR) + "/north_america.mad");
    if (!load.index)
      std::abort();
    return engine::NewMapState(nullptr, load.index, 1, "north_america.mad");
  }();
  engine::View view;
  view.centre = {39.9612, -82.9988};
  view.altitude_km = static_cast<double>(state.range(0)) / 1000;
  view.width = 800;
  view.height = 600;
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::RenderView(*columbus, view));
}
BENCHMARK(BM_RenderColumbus)->Arg(8000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
