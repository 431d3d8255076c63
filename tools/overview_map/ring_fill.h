// Fills polygons given as rings of pixel positions (outer rings and holes alike) with the
// even-odd rule, one pixel row at a time.
#pragma once

#include <vector>

#include "platform/gfx/device_context.h"

namespace overview_map {

struct PixelPoint {
  double x = 0;
  double y = 0;
};

using PixelRing = std::vector<PixelPoint>;

// Fills every pixel whose centre lies inside an odd number of the rings.
void FillRings(platform::gfx::DeviceContext& dc, const std::vector<PixelRing>& rings,
               platform::gfx::ColorRef color);

}  // namespace overview_map
