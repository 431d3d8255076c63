// Per-user settings reads and writes through the loaded Skyplate library, against a registry in
// a fresh temporary prefix. Run: build/benchmarks/settings_benchmark
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/base/library.h"
#include "skyplate.h"

namespace {

struct Skyplate {
  Skyplate() {
    prefix = (std::filesystem::temp_directory_path() / "settings-benchmark-XXXXXX").string();
    if (mkdtemp(prefix.data()) == nullptr)
      std::abort();
    setenv("PLATFORM_PREFIX", prefix.c_str(), 1);
    library = platform::Library::Load(std::string(PRODUCT_LIBRARY_DIR) + "/libskyplate.so");
    if (!library.IsLoaded())
      std::abort();
    read = library.Find<decltype(AL_GetRegString)>("AL_GetRegString");
    write = library.Find<decltype(AL_WriteRegString)>("AL_WriteRegString");
    // A realistic section: a few dozen values beside the one measured.
    for (int i = 0; i < 40; ++i) {
      write("Recent", ("File" + std::to_string(i)).c_str(), "C:\\Maps\\some image.jpg");
    }
  }
  ~Skyplate() { std::filesystem::remove_all(prefix); }

  std::string prefix;
  platform::Library library;
  decltype(&AL_GetRegString) read = nullptr;
  decltype(&AL_WriteRegString) write = nullptr;
};

Skyplate& Library() {
  static Skyplate skyplate;
  return skyplate;
}

void BM_UserSettingRead(benchmark::State& state) {
  Skyplate& skyplate = Library();
  char out[256];
  for (auto _ : state) {
    skyplate.read("Recent", "File7", out);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_UserSettingRead);

void BM_UserSettingWrite(benchmark::State& state) {
  Skyplate& skyplate = Library();
  int counter = 0;
  for (auto _ : state) {
    // A new value each time, so that every call commits to disk.
    const std::string text = "C:\\Maps\\image " + std::to_string(counter++) + ".jpg";
    benchmark::DoNotOptimize(skyplate.write("Recent", "File7", text.c_str()));
  }
}
BENCHMARK(BM_UserSettingWrite);

}  // namespace

BENCHMARK_MAIN();
