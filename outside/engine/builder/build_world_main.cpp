// engine-build-world: builds a map engine world file from OpenStreetMap extracts and the area
// sources beside them (docs/engine.md, "Worlds from real data").
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "outside/engine/builder/build_error.h"
#include "outside/engine/builder/build_world.h"
#include "outside/engine/world_load.h"

namespace {

std::string HeaderOf(const world_builder::WorldSources& sources) {
  // The header names only the file names of the extracts, the areas file and the seats file, not
  // their paths, and ends with the ODbL attribution.
  std::string header =
      "An engine world built by engine-build-world from OpenStreetMap extracts and area sources:";
  for (const std::string& extract : sources.extracts)
    header += "\n  " + std::filesystem::path(extract).filename().string();
  header += "\n  " + std::filesystem::path(sources.areas).filename().string() + ", " +
            std::filesystem::path(sources.seats).filename().string();
  return header + "\n" + world_builder::kOdblAttribution;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app(
      "Builds a map engine world file from OpenStreetMap extracts (PBF or XML) and the "
      "area sources of its region.",
      "engine-build-world");
  app.set_version_flag("--version", std::string("engine-build-world 1.0"));
  world_builder::WorldSources sources;
  std::string output;
  bool quiet = false;
  bool text = false;
  app.add_option("extracts", sources.extracts, "OpenStreetMap extracts (.osm.pbf or .osm)")
      ->required()
      ->check(CLI::ExistingFile);
  app.add_option("--areas", sources.areas, "the region's areas (world format)")
      ->required()
      ->check(CLI::ExistingFile);
  app.add_option("--seats", sources.seats, "the region's seats of cities and postal areas")
      ->required()
      ->check(CLI::ExistingFile);
  app.add_option("-o,--output", output, "the world file to write")->required();
  app.add_flag("-q,--quiet", quiet, "no progress on standard error");
  app.add_flag("--text", text, "write the readable text form rather than the binary one");
  // CLI11_PARSE returns from main on a parse error, --help or --version, before anything is built.
  CLI11_PARSE(app, argc, argv);

  world_builder::Progress progress(quiet);
  try {
    const engine::World world = world_builder::BuildWorld(sources, progress);
    // A world the engine would refuse is never written.
    std::string error;
    // A failed write is reported through 'error' and rethrown as a BuildError, so it reaches the
    // same handler as build failures.
    if (!engine::WriteWorldFile(
            world, HeaderOf(sources),
            text ? engine::WorldFileForm::kText : engine::WorldFileForm::kBinary, output, &error)) {
      throw world_builder::BuildError(error);
    }
    progress.Report(1.0);
    // The summary goes to standard error, like progress, and only when not quiet.
    if (!quiet) {
      std::fprintf(stderr, "%s: %zu roads, %zu turn restrictions, %zu places, %zu areas\n",
                   output.c_str(), world.roads.size(), world.turn_restrictions.size(),
                   world.places.size(), world.areas.size());
    }
  } catch (const world_builder::BuildError& error) {
    // Only BuildError is caught here; any other exception leaves main uncaught.
    progress.Interrupt();
    std::fprintf(stderr, "engine-build-world: %s\n", error.what());
    return 1;
  }
  return 0;
}
