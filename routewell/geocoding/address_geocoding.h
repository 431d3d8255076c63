// Geocoding one address of a table: the engine's clean matches are taken at once, the first of
// several when the run says so, the postal code alone as a fall-back, and otherwise the user
// chooses among the candidates in the match dialog.
#pragma once

#include <cstdint>
#include <string>

#include "routewell/engine/location_conversion.h"
#include "routewell/geocoding/address_line.h"

namespace routewell {

// What was found, by how: the result codes the host script counts.
inline constexpr int32_t kGeocodedExactly = 1;
inline constexpr int32_t kGeocodedByChoice = 2;
inline constexpr int32_t kGeocodedFirstOfSeveral = 3;
inline constexpr int32_t kGeocodedByPostalCode = 4;
inline constexpr int32_t kNotGeocoded = 0;
inline constexpr int32_t kGeocodingCancelled = -1;

struct GeocodeRequest {
  AddressFields address;
  std::string other_city;  // searched, never shown
  int32_t country = 0;     // the engine's own code, passed on
  bool accept_first = false;
  bool postal_code_fallback = false;
  bool interactive = false;
  std::string status;  // the caller's progress line for the match dialog
};

// Geocodes one address (counting the call for the engine's recycling). The position is written
// only with the codes 1 to 4. Engine errors never leave it: they give kNotGeocoded.
int32_t GeocodeAddress(const GeocodeRequest& request, LatLon* position);

}  // namespace routewell
