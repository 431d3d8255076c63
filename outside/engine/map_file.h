// Saved map files: the region, the data file, the view, the shown place categories and the
// markers of a map, as text (the format is in docs/engine.md).
#pragma once

#include <memory>
#include <string>

#include "outside/engine/engine_state.h"

namespace engine {

// Writes the map to a platform path; false when the file cannot be written.
bool SaveMapFile(const MapState& map, const std::string& path);

// Reads a map file and its world; null with *error set when either cannot be read.
std::shared_ptr<MapState> OpenMapFile(std::shared_ptr<ControlSettings> control,
                                      const std::string& path, std::string* error);

}  // namespace engine
