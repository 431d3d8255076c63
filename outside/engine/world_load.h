// A region's data file in either form: a binary world (its first bytes kWorldImageMagic), mapped
// into memory and read in place, or a text world, parsed and compiled in memory. A file that does
// not load gives an error naming the file and the line (text) or the byte (binary), never a
// partial world; a file is written only once the engine reads it back.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "outside/engine/world.h"
#include "outside/engine/world_index.h"

namespace engine {

struct WorldFileLoad {
  std::shared_ptr<const WorldIndex> index;  // null on failure
  std::string error;
};

// Reads a data file by platform path. Worlds are kept per path, size and modification time, so
// maps of one region share one world.
WorldFileLoad LoadWorldFile(const std::string& path);

// Reads a binary world held by 'storage'; 'name' names it in errors.
WorldFileLoad ReadWorldImage(std::shared_ptr<const void> storage, std::span<const std::byte> bytes,
                             const std::string& name);

enum class WorldFileForm { kBinary, kText };

// Writes a world file atomically; 'notice' heads the file (a text file's comment lines after the
// first, a binary file's NOTE section), for its sources and their licences. False, with the
// reason in 'error', when the engine would not read the world back or it cannot be written.
bool WriteWorldFile(const World& world, std::string_view notice, WorldFileForm form,
                    const std::string& native_path, std::string* error);

}  // namespace engine
