// The times of day that routes are planned from and that directions show: a caller's "9:05 AM"
// read into a time, and an engine date written as a 12-hour clock time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace routewell {

// Minutes after midnight of a time text: hours, a colon, minutes, then a 12-hour marker ending
// in "M" ("9:05 AM", "12:30 PM", "7:15pm" is not: the marker must end in an upper-case "M").
// Nothing when the text is not such a time (no colon, no "M" after it, an empty hours or
// minutes part, an hour above 23 or a minute above 59 after the 12-hour rule).
std::optional<int> ParseTimeText(std::string_view text);

// The time of day of an engine date (days since 30 December 1899, the time in the fraction) as
// "hh:mm AM" or "hh:mm PM", to the nearest minute of the nearest second; "Invalid DateTime" for
// a date outside the years 100 to 9999 or no number at all.
std::string FormatClockTime(double date);

}  // namespace routewell
