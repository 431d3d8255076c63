// What the step-by-step map image exports remember between calls: the bounding box to show, the
// requested image size, the target width and where the last image was left.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/variant.h"

namespace routewell {

struct ImageRequest {
  // Empty, or an array (lower bound 1) of two variants holding the corner locations.
  platform::com::Variant bounding_box;
  int32_t width = 0;  // pixels
  int32_t height = 0;
  double target_width = 0;      // in the engine's distance unit 0, clamped
  std::string last_image_path;  // empty when the last generation made no image
};

// The library's image request, empty at load.
ImageRequest& TheImageRequest();

// The border the engine window has around the requested image on every side taken together.
inline constexpr int kImageBorder = 6;

// Prepares the active map's reference locations, sizes the engine windows to the image plus
// the border and remembers the size. Engine errors throw platform::com::DispatchException.
void SetSizeOfMap(int32_t width, int32_t height);

}  // namespace routewell
