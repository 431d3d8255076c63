// The imagery the service draws: three layers computed from world coordinates alone, so that
// the same place looks the same in every request and neighbouring boxes join without a seam.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace services {

enum class MapLayer {
  kAerial,       // "doq": fields, woods and section roads seen from above
  kTopographic,  // "drg": a paper map with contour lines, woodland tint, water and roads
  kUrban,        // "UrbanArea": city blocks, roofs, streets and trees in colour
};

// A layer as WMS clients list it: its name in requests and its title.
struct MapLayerDescription {
  MapLayer layer;
  const char* name;
  const char* title;
};

// Every layer the service draws, in the order clients list them.
std::span<const MapLayerDescription> MapLayerDescriptions();

// The layer named (without regard to case), or nothing.
std::optional<MapLayer> MapLayerNamed(std::string_view name);

// The part of the world an image shows, in metres east and north; geographic boxes are turned
// into metres before they get here.
struct MapWindow {
  double west = 0;
  double south = 0;
  double east = 0;
  double north = 0;
  int width = 0;
  int height = 0;
};

// Paints one row (0 is the northern edge) as red, green, blue bytes, 3 per pixel.
void PaintRow(MapLayer layer, const MapWindow& window, int row, std::span<uint8_t> rgb);

}  // namespace services
