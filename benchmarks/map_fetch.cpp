// map-fetch: times map images fetched through the loaded Skyplate library's
// AL_GetTerraServiceMap, without a capture date (so without stamping), and reports how much
// the process's peak memory grew during each call.
//
//   map-fetch X1 Y1 X2 Y2 EPSG WIDTH HEIGHT IMAGERY_TYPE OUTPUT_FILE [RUNS]
//
// The library asks its built-in host; point it at a service with PLATFORM_CONNECT_TO, and keep
// the machine's settings out with a fresh PLATFORM_PREFIX. Prints one line a run,
// "result=R bytes=N seconds=S peak_growth_kb=K"; exits 1 when a run does not give 1.
#include <sys/stat.h>

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "benchmarks/peak_memory.h"
#include "outside/cli/command_line.h"
#include "platform/base/library.h"
#include "skyplate.h"

namespace {

constexpr double kNoCapturePoint = -9999.0;

long long FileBytes(const char* path) {
  struct stat info {};
  return stat(path, &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t epsg = 0, width = 0, height = 0, imagery_type = 1;
  std::string output_file;
  int runs = 1;
  CLI::App app(
      "Times map images fetched through libskyplate.so's AL_GetTerraServiceMap and "
      "prints \"result=R bytes=N seconds=S peak_growth_kb=K\" a run. Negative "
      "coordinates follow \"--\".",
      "map-fetch");
  cli::UseHelpLayout(app);
  app.footer(cli::kCoordinateOrder);
  app.add_option("x1", x1, "west edge")->required();
  app.add_option("y1", y1, "south edge")->required();
  app.add_option("x2", x2, "east edge")->required();
  app.add_option("y2", y2, "north edge")->required();
  app.add_option("epsg", epsg, "coordinate system of the edges")->required();
  app.add_option("width", width, "pixels")->required()->check(CLI::Range(1, 16384));
  app.add_option("height", height, "pixels")->required()->check(CLI::Range(1, 16384));
  app.add_option("imagery_type", imagery_type, "1, 2 or 3")->required()->check(CLI::Range(1, 3));
  app.add_option("output", output_file, "the JPEG file")->required();
  app.add_option("runs", runs, "how many times (1)")->check(CLI::Range(1, 100000));
  if (const auto exit = cli::Parse(app, argc, argv))
    return *exit;
  const char* const output = output_file.c_str();

  platform::Library skyplate =
      platform::Library::Load(std::string(PRODUCT_LIBRARY_DIR) + "/libskyplate.so");
  if (!skyplate.IsLoaded()) {
    std::cerr << "map-fetch: " << skyplate.Error() << "\n";
    return 1;
  }
  auto* get_map = skyplate.Find<decltype(AL_GetTerraServiceMap)>("AL_GetTerraServiceMap");

  bool all_written = true;
  for (int run = 0; run < runs; ++run) {
    const long peak_before = benchmarks::PeakResidentKb();
    const auto start = std::chrono::steady_clock::now();
    const int16_t result = get_map(x1, y1, x2, y2, epsg, output, &width, &height, imagery_type, 0,
                                   kNoCapturePoint, kNoCapturePoint);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("result=%d bytes=%lld seconds=%.4f peak_growth_kb=%ld\n", result, FileBytes(output),
                elapsed.count(), benchmarks::PeakResidentKb() - peak_before);
    all_written = all_written && result == 1;
  }
  return all_written ? 0 : 1;
}
