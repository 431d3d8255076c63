/*
 * Builds the WMS GetMap object name from a request prefix, a layer list and the extent. The layer
 * comes from the imagery type only when the layers setting is empty.
 */
#include "skyplate/terraserver/map_object_name.h"

#include "skyplate/terraserver/decimal_text.h"

namespace skyplate {

std::string MapLayerList(int32_t imagery_type, std::string_view layers_setting) {
  if (!layers_setting.empty())
    return std::string(layers_setting);
  switch (imagery_type) {
    case kTopographicMap:
      return "drg";
    case kUrbanColourPhoto:
      return "UrbanArea";
    default:
      return "doq";
  }
}

std::string MapObjectName(std::string_view request_prefix, std::string_view layers, int32_t epsg,
                          const MapExtent& extent, int32_t width, int32_t height) {
  // SixDecimals keeps the decimal point the same in every locale. For example, the extent 1,2,3,4
  // gives "BBOX=1.000000,2.000000,3.000000,4.000000".
  return std::string(request_prefix) + "&Layers=" + std::string(layers) +
         "&Styles=&SRS=EPSG:" + std::to_string(epsg) + "&BBOX=" + SixDecimals(extent.x1) + "," +
         SixDecimals(extent.y1) + "," + SixDecimals(extent.x2) + "," + SixDecimals(extent.y2) +
         "&width=" + std::to_string(width) + "&height=" + std::to_string(height) +
         "&format=image/jpeg&Exceptions=se_xml";
}

}  // namespace skyplate
