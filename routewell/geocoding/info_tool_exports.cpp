// The info tool's exports: what lies under a click on the GIS's map window.
#include <cstdint>
#include <cstring>

#include "routewell.h"
#include "routewell/export_values.h"
#include "routewell/geocoding/info_tool.h"

extern "C" {

int32_t MP_GetMapInfoTool(double* longitude, double* latitude, char* text, double map_width,
                          int32_t window_width, int32_t window_height, double x1, double y1,
                          double x2, double y2, int32_t mode) {
  if (longitude == nullptr || latitude == nullptr)
    return 0;
  const routewell::GisMapView view{map_width, window_width, window_height, x1, y1, x2, y2};
  const routewell::InfoMode info_mode =
      routewell::LowHalf(mode) >= 1 ? routewell::InfoMode::kPlace : routewell::InfoMode::kAreas;
  const routewell::InfoToolResult found =
      routewell::RunInfoTool(*longitude, *latitude, view, info_mode);
  if (found.answer) {
    *longitude = found.answer->longitude;
    *latitude = found.answer->latitude;
    // The caller's buffer is made long enough for the answer beforehand; no size travels.
    if (text != nullptr)
      std::memcpy(text, found.answer->text.c_str(), found.answer->text.size() + 1);
  }
  return found.result;
}

int32_t MP_GetMapInfo(double* longitude, double* latitude, char* text, double map_width,
                      int32_t window_width, int32_t window_height, double x1, double y1, double x2,
                      double y2) {
  return MP_GetMapInfoTool(longitude, latitude, text, map_width, window_width, window_height, x1,
                           y1, x2, y2, 1);
}

}  // extern "C"
