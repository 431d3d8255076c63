/*
 * Chooses imagery defaults. A region comes from the time-zone bias by fixed ranges. Whether urban
 * colour photos exist is found by asking the capture-date service at the centre of an extent.
 */
#include "skyplate/terraserver/imagery_choice.h"

#include <string>

#include "skyplate/terraserver/capture_date.h"

namespace skyplate {
namespace {

// The buffer the urban imagery check reads the capture date into.
constexpr size_t kCaptureDateBufferSize = 64;

}  // namespace

int16_t RegionForTimeZoneBias(int bias_minutes) {
  if (bias_minutes == 0)
    return kRegionUnitedKingdom;
  if (bias_minutes >= 300 && bias_minutes <= 480)
    return kRegionNorthAmerica;
  if (bias_minutes >= -59 && bias_minutes <= -1)
    return kRegionWesternEurope;
  return kRegionWorld;
}

int16_t BestAerialImageType(const ProxySettings& proxy, const MapExtent& degrees) {
  // The centre is the mean of each pair of corners. For example, x from -100 to -98 and y from 30
  // to 32 asks at latitude 31, longitude -99.
  const std::string date =
      LookupCaptureDate(proxy, (degrees.y1 + degrees.y2) / 2, (degrees.x1 + degrees.x2) / 2,
                        kUrbanColourPhoto, kCaptureDateBufferSize);
  // An empty date (no capture element, or a network failure) and the 1970 marker both fall back to
  // plain aerial photos.
  return date.empty() || IsUnknownCaptureDate(date) ? kAerialPhoto : kUrbanColourPhoto;
}

}  // namespace skyplate
