// Naming what lies at a point, on a road or away from the roads.
#include <cstdint>
#include <optional>
#include <string>

#include "common/c_text.h"
#include "routewell.h"
#include "routewell/geocoding/reverse_geocoding.h"

extern "C" {

// Returns 1 with the name copied whole into the caller's buffer. Returns 0 for a null coordinate
// or when nothing at the point is named.
int32_t MP_ReverseGeocode(const double* longitude, const double* latitude, char* name) {
  if (longitude == nullptr || latitude == nullptr)
    return 0;
  const std::optional<std::string> found = routewell::ReverseGeocode(*longitude, *latitude);
  if (!found)
    return 0;
  common::CopyWholeText(*found, name);
  return 1;
}

int32_t MP_InitOffRoadReverseGeocode(const double* longitude, const double* latitude) {
  // A null coordinate gets the same -1 as a point that cannot be located.
  if (longitude == nullptr || latitude == nullptr)
    return routewell::kPointHasNoLocation;
  return routewell::PlaceOffRoadStop(*longitude, *latitude);
}

// Meaningful only after MP_InitOffRoadReverseGeocode has placed the stop.
int32_t MP_GetOffRoadReverseGeocode(char* name) {
  const std::optional<std::string> found = routewell::OffRoadStopName();
  if (!found)
    return 0;
  common::CopyWholeText(*found, name);
  return 1;
}

}  // extern "C"
