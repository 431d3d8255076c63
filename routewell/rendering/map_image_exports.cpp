// Street map images as a host script asks for them: in one call, or in steps (size, font and
// style, bounding box, generation, delivery, control points).
#include <cstdint>
#include <span>
#include <string>

#include "routewell.h"
#include "routewell/export_values.h"
#include "routewell/rendering/street_map.h"

using routewell::LowHalf;

extern "C" {

// Makes the whole street map in one call. The image goes to output_path, and the longitudes,
// latitudes and target_width arrays are overwritten with the results. Returns 1 on success and 0
// otherwise.
int16_t MP_GetMap2(double x1, double y1, double x2, double y2, int32_t /*unused*/,
                   const char* output_path, double* longitudes, double* latitudes, int32_t* width,
                   int32_t* height, int32_t font, int32_t style, double* target_width,
                   int32_t export_flag) {
  // Each of these pointers is read or written below, so a null one ends the call with 0 before the
  // engine is touched.
  if (output_path == nullptr || longitudes == nullptr || latitudes == nullptr || width == nullptr ||
      height == nullptr || target_width == nullptr) {
    return 0;
  }
  // Each span takes kControlPointCount elements without checking, so callers must pass arrays at
  // least that long. The wide integer arguments are narrowed through LowHalf.
  const routewell::StreetMapRequest request{
      {x1, y1, x2, y2},
      output_path,
      std::span<double, routewell::kControlPointCount>(longitudes, routewell::kControlPointCount),
      std::span<double, routewell::kControlPointCount>(latitudes, routewell::kControlPointCount),
      *width,
      *height,
      LowHalf(font),
      LowHalf(style),
      target_width,
      LowHalf(export_flag)};
  return routewell::GetStreetMap(request) ? 1 : 0;
}

// Stores the corners for the next MP_GenerateMapImage. A successful generation consumes them.
int16_t MP_SetMapBoundingBox(double x1, double y1, double x2, double y2) {
  return routewell::SetMapBoundingBox({x1, y1, x2, y2}) ? 1 : 0;
}

void MP_SetSizeOfMap(int32_t width, int32_t height) {
  routewell::SetImageSize(width, height);
}

void MP_SetFontAndStyle(int32_t font, int32_t style) {
  routewell::SetFontAndStyle(LowHalf(font), LowHalf(style));
}

// Needs a box from MP_SetMapBoundingBox and a size from MP_SetSizeOfMap. The image is kept until
// MP_GetMapImage.
int16_t MP_GenerateMapImage(double longitude, double latitude, int32_t export_flag,
                            double target_width) {
  return routewell::GenerateMapImage(longitude, latitude, LowHalf(export_flag), target_width) ? 1
                                                                                              : 0;
}

// Moves the last generated image to path and reports the engine's final width. Returns 0 when that
// width strays too far from the target.
int16_t MP_GetMapImage(const char* path, double* final_width) {
  if (path == nullptr || final_width == nullptr)
    return 0;
  return routewell::DeliverMapImage(path, final_width) ? 1 : 0;
}

// Converts a pixel of the map image to a location. The outputs are written only on success.
int16_t MP_GetMapControlPoint(int32_t x, int32_t y, double* longitude, double* latitude) {
  if (longitude == nullptr || latitude == nullptr)
    return 0;
  return routewell::MapControlPoint({x, y}, longitude, latitude) ? 1 : 0;
}

}  // extern "C"
