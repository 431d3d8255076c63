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

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "benchmarks/peak_memory.h"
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
  if (argc != 10 && argc != 11) {
    std::cerr << "usage: map-fetch X1 Y1 X2 Y2 EPSG WIDTH HEIGHT IMAGERY_TYPE OUTPUT_FILE [RUNS]\n";
    return 2;
  }
  const double x1 = std::atof(argv[1]);
  const double y1 = std::atof(argv[2]);
  const double x2 = std::atof(argv[3]);
  const double y2 = std::atof(argv[4]);
  const auto epsg = static_cast<int32_t>(std::atol(argv[5]));
  const auto width = static_cast<int32_t>(std::atol(argv[6]));
  const auto height = static_cast<int32_t>(std::atol(argv[7]));
  const auto imagery_type = static_cast<int32_t>(std::atol(argv[8]));
  const char* output = argv[9];
  const int runs = argc == 11 ? std::atoi(argv[10]) : 1;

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
