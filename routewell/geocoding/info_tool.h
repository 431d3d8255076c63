// What lies under a click on the GIS's map window: the places and addresses there (one of them
// chosen, by the user when there are several, and marked on the engine's map), or the areas
// that contain the point, one line each.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace routewell {

// The GIS's view of its map window, with which the engine's view is aligned first.
struct GisMapView {
  double width = -1;         // visible width in miles; -1 leaves the engine's view as it is
  int32_t window_width = 0;  // pixels
  int32_t window_height = 0;
  double longitude1 = 0, latitude1 = 0;  // one corner of the visible extent
  double longitude2 = 0, latitude2 = 0;  // the opposite corner
};

enum class InfoMode { kAreas, kPlace };

struct InfoAnswer {
  double longitude = 0;
  double latitude = 0;
  std::string text;  // the chosen object's name, or the area lines joined by line feeds
};

struct InfoToolResult {
  int32_t result = 0;  // 1 done, 0 no map data, the choice cancelled or an engine error
  std::optional<InfoAnswer> answer;  // nothing when nothing lies under the point
};

// Looks at the click (longitude, latitude) on the engine's map aligned with 'view'.
InfoToolResult RunInfoTool(double longitude, double latitude, const GisMapView& view,
                           InfoMode mode);

}  // namespace routewell
