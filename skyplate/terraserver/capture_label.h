// The label a map image gets for the capture date of its point.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace skyplate {

inline constexpr char kCaptureDateUnknown[] = "Captured Date Unknown";

// The label for a capture date as the lookup gives it ("2004-03-05"), or nothing to stamp:
//   - a date holding "1970" is the service's "no known date": aerial photographs and
//     topographic maps (types below 3) are labelled kCaptureDateUnknown, other types get none;
//   - a date of the calendar is written out: "05 March 2004";
//   - no date, or a text that is no date of the calendar, is labelled as unknown for types
//     below 3 and gets no label otherwise.
std::optional<std::string> CaptureDateLabel(std::string_view capture_date, int32_t imagery_type);

}  // namespace skyplate
