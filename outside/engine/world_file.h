// Reading a world from a region data file (the format is in docs/engine.md). A file that cannot
// be read or does not parse gives an error naming the file and the line, never a partial world.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "outside/engine/world.h"

namespace engine {

struct WorldLoad {
  std::shared_ptr<const World> world;  // null on failure
  std::string error;
};

// Parses the text of a data file; 'name' names it in errors.
WorldLoad ParseWorld(std::string_view text, const std::string& name);

// Reads a data file by platform path. Worlds are kept per path and modification time, so maps
// of one region share one world.
WorldLoad LoadWorldFile(const std::string& path);

}  // namespace engine
