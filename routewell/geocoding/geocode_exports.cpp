// Geocoding the addresses of a table, one call per record.
#include <cstdint>
#include <string>

#include "common/c_text.h"
#include "routewell.h"
#include "routewell/geocoding/address_geocoding.h"

extern "C" {

// Builds a GeocodeRequest from the host's arguments: null texts become empty strings and any
// nonzero flag counts as true. Longitude comes before latitude in the argument list.
int32_t MP_GeocodeAddress(const char* street, const char* city, const char* other_city,
                          const char* state, const char* postal_code, int32_t country,
                          double* longitude, double* latitude, int32_t accept_first,
                          int32_t postal_code_fallback, int32_t interactive, const char* status) {
  using common::TextOrEmpty;
  routewell::GeocodeRequest request;
  request.address = {std::string(TextOrEmpty(street)), std::string(TextOrEmpty(city)),
                     std::string(TextOrEmpty(state)), std::string(TextOrEmpty(postal_code))};
  request.other_city = TextOrEmpty(other_city);
  request.country = country;
  request.accept_first = accept_first != 0;
  request.postal_code_fallback = postal_code_fallback != 0;
  request.interactive = interactive != 0;
  request.status = TextOrEmpty(status);
  // Zero-initialised, though it is copied out only for positive codes.
  routewell::LatLon position{};
  const int32_t code = routewell::GeocodeAddress(request, &position);
  // Codes 1 to 4 write the position; either output pointer may be null and is then skipped.
  if (code > 0) {
    if (longitude != nullptr)
      *longitude = position.longitude;
    if (latitude != nullptr)
      *latitude = position.latitude;
  }
  return code;
}

}  // extern "C"
