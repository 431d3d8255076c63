// The text form of a world file, the readable source of worlds (the format is in
// docs/engine.md): parsing and formatting. A text that does not parse gives an error naming the
// file and the line, never a partial world.
#pragma once

#include <memory>
#include <optional>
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

// The text of a data file holding the world; 'header' becomes its comment lines after the first
// line. Tabs and line breaks inside names become spaces, so that the text always reads back.
std::string FormatWorld(const World& world, std::string_view header);

// "lat lon, lat lon, ..." with latitudes in [-90, 90] and longitudes in [-180, 180].
std::optional<std::vector<LatLon>> ParsePoints(std::string_view text);

}  // namespace engine
