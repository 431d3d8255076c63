// The nearest of many places by road, as a host script finds it: the start set once, then the
// travel time and distance to each candidate.
#include <cstdint>

#include "routewell.h"
#include "routewell/export_values.h"
#include "routewell/routing/nearest_place.h"

using routewell::LowHalf;

extern "C" {

int16_t MP_WTNSetStartPoint(double longitude, double latitude) {
  return routewell::SetNearestPlaceStart(longitude, latitude);
}

int32_t MP_WTNCalcToEndPoint(double longitude, double latitude, int32_t preference,
                             double* distance, int32_t distance_unit) {
  return routewell::TravelToNearestPlaceCandidate(longitude, latitude, LowHalf(preference),
                                                  distance, LowHalf(distance_unit));
}

}  // extern "C"
