// Choosing imagery before any is requested: whether urban colour photographs exist at a place,
// and which region the computer's time zone suggests for the default map view.
#pragma once

#include <cstdint>

#include "skyplate/proxy_settings.h"
#include "skyplate/terraserver/map_object_name.h"

namespace skyplate {

// Regions of the default map view, in the order of the premium imagery regions.
inline constexpr int16_t kRegionNorthAmerica = 0;
inline constexpr int16_t kRegionUnitedKingdom = 1;
inline constexpr int16_t kRegionWesternEurope = 2;
inline constexpr int16_t kRegionWorld = 3;

// The region for a time-zone bias in minutes (UTC = local standard time + bias): 0 is the
// United Kingdom, 300 to 480 (Eastern to Pacific) North America, -59 to -1 Western Europe,
// any other the world.
int16_t RegionForTimeZoneBias(int bias_minutes);

// kUrbanColourPhoto when the capture-date lookup finds urban colour photographs with a known
// date at the centre of the extent (longitude x, latitude y), else kAerialPhoto.
int16_t BestAerialImageType(const ProxySettings& proxy, const MapExtent& degrees);

}  // namespace skyplate
