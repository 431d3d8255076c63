/*
 * Keeps the one image request that the step-by-step exports share, and applies a requested size to
 * the engine windows.
 */
#include "routewell/rendering/image_request.h"

#include "routewell/engine/engine_services.h"
#include "routewell/engine/engine_state.h"
#include "routewell/engine/location_conversion.h"

namespace routewell {

ImageRequest& TheImageRequest() {
  static ImageRequest request;
  return request;
}

void SetSizeOfMap(int32_t width, int32_t height) {
  PrepareReferenceLocations(TheEngineState().active_map.object());
  SizeEngineWindows(width + kImageBorder, height + kImageBorder);
  // The size is stored only after both engine calls return, so a throw leaves the old size in
  // place.
  TheImageRequest().width = width;
  TheImageRequest().height = height;
}

}  // namespace routewell
