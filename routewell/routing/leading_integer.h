// Reading the integer at the start of a text the way the C library does, without its limits on
// the caller's text: leading blanks, an optional sign, then decimal digits.
#pragma once

#include <optional>
#include <string_view>

namespace routewell {

// Nothing when no digit follows the blanks and sign. Values beyond nine digits are held at
// 999,999,999 (or its negative): no caller needs more.
std::optional<long> LeadingInteger(std::string_view text);

}  // namespace routewell
