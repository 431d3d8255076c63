// engine-generate-world: writes a large synthetic world (a grid of named streets with address
// ranges) for the benchmarks.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "outside/engine/builder/progress.h"
#include "outside/engine/builder/synthetic_world.h"
#include "outside/engine/world_load.h"

// The build has no progress of its own, so the bar jumps from 0 to 40 when the world exists and to
// 100 once the file is written; all of the work happens between the reports at 0 and 0.4.
int main(int argc, char** argv) {
  CLI::App app(
      "Writes a synthetic map engine world: a grid of named streets with address ranges, "
      "places and areas, for the benchmarks.",
      "engine-generate-world");
  app.set_version_flag("--version", std::string("engine-generate-world 1.0"));
  // This is a lower bound: SyntheticWorld picks the smallest grid with at least this many records,
  // so the default gives 708 lines each way and 2 × 708 × 707 = 1,001,112 records, the count the
  // file's description reports.
  int64_t roads = 1'000'000;
  double latitude = 38.0, longitude = -98.0;
  std::string output;
  bool quiet = false;
  bool text = false;
  app.add_option("--roads", roads, "at least this many road records (default 1000000)")
      ->check(CLI::Range(int64_t{4}, int64_t{20'000'000}));
  app.add_option("--latitude", latitude, "latitude of the south-west corner (default 38)")
      ->check(CLI::Range(-80.0, 70.0));
  app.add_option("--longitude", longitude, "longitude of the south-west corner (default -98)")
      ->check(CLI::Range(-180.0, 150.0));
  app.add_option("-o,--output", output, "the world file to write")->required();
  app.add_flag("-q,--quiet", quiet, "no progress on standard error");
  app.add_flag("--text", text, "write the readable text form rather than the binary one");
  CLI11_PARSE(app, argc, argv);

  world_builder::Progress progress(quiet);
  progress.Report(0);
  const engine::World world = world_builder::SyntheticWorld(roads, {latitude, longitude});
  progress.Report(0.4);
  std::string error;
  if (!engine::WriteWorldFile(world,
                              "A synthetic world written by engine-generate-world: a grid of " +
                                  std::to_string(world.roads.size()) + " road records.",
                              text ? engine::WorldFileForm::kText : engine::WorldFileForm::kBinary,
                              output, &error)) {
    // Ends the half-printed bar with a newline, so the error starts on its own line instead of
    // trailing "...40".
    progress.Interrupt();
    std::fprintf(stderr, "engine-generate-world: %s\n", error.c_str());
    return 1;
  }
  progress.Report(1.0);
  return 0;
}
