// What the map shows: the objects under a pixel, the view drawn from the world into a bitmap,
// and that bitmap on the clipboard or in a saved web page.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "outside/engine/engine_objects.h"
#include "outside/engine/engine_state.h"
#include "platform/gfx/bitmap.h"

namespace engine {

struct FoundAt {
  LatLon position;
  FoundObject object;
};

// The objects under a pixel of the view, in this order: places (of shown categories) within 5
// pixels, roads within 4 pixels (each with the street address of the point on it), then the
// areas that contain the point, in the order of the data file. Water lies in no area.
std::vector<FoundAt> ObjectsAtPixel(const MapState& map, int32_t x, int32_t y);

// The view drawn from the world at 24 bits: water, land and areas, roads by class, labels,
// place symbols, shapes, the route with its stops, and markers.
platform::gfx::Bitmap RenderView(const MapState& map, const View& view);

// Puts the drawn view on the clipboard as a bitmap (versions 16 and 17 only).
void CopyMapToClipboard(const MapState& map);

}  // namespace engine
