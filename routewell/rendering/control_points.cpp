/*
 * Gives the seven control pixels of an image of a given size and turns any pixel into the latitude
 * and longitude the active map shows there.
 */
#include "routewell/rendering/control_points.h"

#include "platform/com/dispatch_driver.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_state.h"

namespace routewell {

std::array<Pixel, kControlPointCount> ControlPointPixels(int32_t width, int32_t height) {
  // Pixels are indexed from 0, so for a 100 by 80 image the right column is 99, the bottom row 79
  // and the centre (49, 39).
  const int32_t right = width - 1;
  const int32_t bottom = height - 1;
  return {{{0, 0},
           {right, 0},
           {right, bottom},
           {0, bottom},
           {0, bottom / 2},
           {right, bottom / 2},
           {right / 2, bottom / 2}}};
}

LatLon PixelToLatLon(Pixel pixel) {
  using platform::com::Variant;
  // Engine errors from this call are not caught here.
  const platform::com::DispatchRef location = TheEngineState().active_map.CallObject(
      members::kLocationAtPixel, {Variant::I4(pixel.x), Variant::I4(pixel.y)});
  return LocationToLatLon(location);
}

}  // namespace routewell
