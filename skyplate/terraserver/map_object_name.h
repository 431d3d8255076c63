// The WMS GetMap request of a map image: the layers of an imagery type and the object name
// (the text after the host) that asks for an extent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace skyplate {

// Imagery types, as the host's scripts number them.
inline constexpr int32_t kAerialPhoto = 1;
inline constexpr int32_t kTopographicMap = 2;
inline constexpr int32_t kUrbanColourPhoto = 3;

// An extent in the units of its coordinate system: first corner (west, south), second corner
// (east, north).
struct MapExtent {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
};

// The layer list: the "TerraServerLayers" setting when it is not empty, else the layer of the
// imagery type ("drg" for 2, "UrbanArea" for 3, "doq" for any other).
std::string MapLayerList(int32_t imagery_type, std::string_view layers_setting);

// "<prefix>&Layers=..&Styles=&SRS=EPSG:..&BBOX=x1,y1,x2,y2&width=..&height=..&format=image/jpeg
// &Exceptions=se_xml", coordinates with six decimals.
std::string MapObjectName(std::string_view request_prefix, std::string_view layers, int32_t epsg,
                          const MapExtent& extent, int32_t width, int32_t height);

}  // namespace skyplate
