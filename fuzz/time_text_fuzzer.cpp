// Feeds arbitrary bytes to the time texts: a caller's time of day reads as a minute of the day
// or nothing, and any engine date (the first eight bytes as a double) is written as a clock time
// or "Invalid DateTime".
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "routewell/routing/time_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto minutes =
      routewell::ParseTimeText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (minutes && (*minutes < 0 || *minutes >= 24 * 60))
    std::abort();
  if (size >= sizeof(double)) {
    double date = 0;
    std::memcpy(&date, data, sizeof date);
    const std::string clock = routewell::FormatClockTime(date);
    const bool twelve_hour =
        clock.size() == 8 && clock[2] == ':' && (clock.ends_with(" AM") || clock.ends_with(" PM"));
    if (!twelve_hour && clock != "Invalid DateTime")
      std::abort();
  }
  return 0;
}
