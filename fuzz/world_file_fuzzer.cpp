// Feeds arbitrary text to the map engine's world file reader: a whole world or an error naming
// the line, never a partial world, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "outside/engine/world_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto load =
      engine::ParseWorld(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  if ((load.world != nullptr) == !load.error.empty())
    std::abort();
  return 0;
}
