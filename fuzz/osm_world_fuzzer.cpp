// Feeds arbitrary OpenStreetMap extracts (XML, or PBF when the input does not start like XML) to
// the world builder, with a small town's areas and seats beside them: a world, or a BuildError
// naming the extract, never a crash or another failure; and every world built is one the engine
// reads back, since engine-build-world writes only such worlds.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "outside/engine/builder/build_error.h"
#include "outside/engine/builder/build_world.h"
#include "outside/engine/world_file.h"

namespace {

// The extract goes to a file of its own per process: the builder reads extracts by path.
const std::string& ExtractPath(bool xml) {
  static const std::string base = "/tmp/fuzz-osm-" + std::to_string(getpid());
  static const std::string xml_path = base + ".osm";
  static const std::string pbf_path = base + ".osm.pbf";
  return xml ? xml_path : pbf_path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const bool xml = size > 0 && (data[0] == '<' || data[0] == ' ' || data[0] == '\n');
  const std::string& path = ExtractPath(xml);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  world_builder::Progress quiet(true);
  try {
    const engine::World world = world_builder::BuildWorld(
        {{path}, SMALL_TOWN_DIR "/small_town_areas.mad", SMALL_TOWN_DIR "/small_town_seats.tsv"},
        quiet);
    const engine::WorldLoad again =
        engine::ParseWorld(engine::FormatWorld(world, "fuzz"), "fuzz.mad");
    if (!again.world)
      std::abort();
  } catch (const world_builder::BuildError& error) {
    if (std::string(error.what()).find(path) == std::string::npos &&
        std::string(error.what()).find("small_town") == std::string::npos) {
      std::abort();  // an error that names no file
    }
  }
  return 0;
}
