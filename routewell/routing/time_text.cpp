/*
 * Converts between caller time texts and minutes after midnight, and formats engine dates as
 * 12-hour clock text.
 */
#include "routewell/routing/time_text.h"

#include <cmath>
#include <cstdio>

#include "routewell/routing/leading_integer.h"

namespace routewell {
namespace {

constexpr int kNoon = 12;

}  // namespace

std::optional<int> ParseTimeText(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0)
    return std::nullopt;
  const size_t marker_end = text.find('M', colon + 1);
  if (marker_end == std::string_view::npos || marker_end == colon + 1)
    return std::nullopt;
  // A part from which LeadingInteger reads nothing counts as 0; for example, "9:05 AM" gives the
  // hour from "9" and the minute from "05 A".
  int hour = static_cast<int>(LeadingInteger(text.substr(0, colon)).value_or(0));
  const int minute =
      static_cast<int>(LeadingInteger(text.substr(colon + 1, marker_end - colon - 1)).value_or(0));
  // The search for P starts at the character before M, so "12:30 PM" keeps hour 12 (750 minutes)
  // while "12:05 AM" becomes hour 0 (5 minutes).
  const bool afternoon = text.find('P', marker_end - 1) != std::string_view::npos;
  if (!afternoon && hour == kNoon)
    hour = 0;
  else if (afternoon && hour != kNoon)
    hour += kNoon;
  // A negative hour or minute is no time of day either.
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
    return std::nullopt;
  return hour * 60 + minute;
}

std::string FormatClockTime(double date) {
  // The dates from 1 January 100 to 31 December 9999.
  constexpr double kFirstDate = -657434;
  constexpr double kLastDate = 2958466;
  if (!(date >= kFirstDate && date < kLastDate))
    return "Invalid DateTime";
  constexpr long kSecondsPerDay = 86400;
  // The time of day counts forward from midnight also before day zero.
  const double fraction = std::fabs(date - std::trunc(date));
  // The modulo turns a fraction that rounds up to 86400 seconds back into midnight.
  const long seconds = std::lround(fraction * kSecondsPerDay) % kSecondsPerDay;
  const int hour = static_cast<int>(seconds / 3600);
  const int minute = static_cast<int>(seconds / 60 % 60);
  const int clock_hour = hour % kNoon == 0 ? kNoon : hour % kNoon;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d %s", clock_hour, minute, hour < kNoon ? "AM" : "PM");
  return text;
}

}  // namespace routewell
