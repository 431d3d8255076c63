/*
 * Turns the capture date that a lookup returns into the label stamped on a map image, or into no
 * label at all. CaptureDateLabel first checks for the service's "1970" marker. It then parses the
 * text as a calendar date and checks it. Otherwise it falls back to the no-date rule, which labels
 * only the types below kUrbanColourPhoto as unknown.
 */
#include "skyplate/terraserver/capture_label.h"

#include <cstdio>

#include "skyplate/terraserver/capture_date.h"
#include "skyplate/terraserver/map_object_name.h"

namespace skyplate {
namespace {

constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};

bool IsLeapYear(int year) {
  // Gregorian rule: 2004 and 2000 are leap years, 1900 is not.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Month is always 1 to 12 here, because WrittenOutDate checks the month before it calls this.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// "05 March 2004" for a text that starts with a date of the calendar as "%4d-%2d-%2d" reads it.
std::optional<std::string> WrittenOutDate(std::string_view capture_date) {
  const std::string text(capture_date);
  int year = 0;
  int month = 0;
  int day = 0;
  // "%4d" reads at most four digits of the year, so "2004-03-05" gives 2004, 3 and 5.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d", &year, &month, &day) != 3)
    return std::nullopt;
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return std::nullopt;
  char label[64];
  // "%02d" pads the day, so day 5 of month 3 in 2004 gives "05 March 2004".
  std::snprintf(label, sizeof label, "%02d %s %d", day, kMonthNames[month - 1], year);
  return label;
}

std::optional<std::string> LabelForNoDate(int32_t imagery_type) {
  if (imagery_type < kUrbanColourPhoto)
    return kCaptureDateUnknown;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CaptureDateLabel(std::string_view capture_date, int32_t imagery_type) {
  if (IsUnknownCaptureDate(capture_date))
    return LabelForNoDate(imagery_type);
  if (auto written = WrittenOutDate(capture_date))
    return written;
  return LabelForNoDate(imagery_type);
}

}  // namespace skyplate
