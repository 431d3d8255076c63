// Finding a place by name and marking one location on the engine's map.
#include <cstdint>
#include <optional>
#include <string>

#include "common/c_text.h"
#include "routewell.h"
#include "routewell/geocoding/found_location.h"

extern "C" {

// Returns 1 and fills each non-null output when a place is found for the text, and 0 otherwise. A
// null text is searched as an empty string.
int32_t MP_FindLocation(int32_t option, double* longitude, double* latitude, char* name,
                        const char* text) {
  const std::optional<routewell::FoundPlace> found =
      routewell::FindLocation(std::string(common::TextOrEmpty(text)), option);
  if (!found)
    return 0;
  if (longitude != nullptr)
    *longitude = found->position.longitude;
  if (latitude != nullptr)
    *latitude = found->position.latitude;
  // The name is copied whole: the caller's buffer must already hold it, since no size is passed.
  common::CopyWholeText(found->name, name);
  return 1;
}

int32_t MP_InsertFoundLocation(double latitude, double longitude, const char* name) {
  // Latitude comes before longitude here, unlike MP_FindLocation.
  return routewell::InsertFoundLocation(latitude, longitude, std::string(common::TextOrEmpty(name)))
             ? 1
             : 0;
}

int32_t MP_ClearLocation(void) {
  // Always reports 1; clearing has no failure result.
  routewell::ClearFoundLocation();
  return 1;
}

void MP_ShowLocation(void) {}

}  // extern "C"
