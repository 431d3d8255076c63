/*
 * Parses a leading decimal integer by hand, skipping blanks and taking an optional sign, with the
 * magnitude saturating at nine digits.
 */
#include "routewell/routing/leading_integer.h"

namespace routewell {

std::optional<long> LeadingInteger(std::string_view text) {
  constexpr long kLargest = 999999999;
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r')))
    ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-'))
    negative = text[at++] == '-';
  const size_t first_digit = at;
  long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    value = value > kLargest / 10 ? kLargest : std::min(kLargest, value * 10 + (text[at] - '0'));
  // A sign with no digit after it, as in "-x", gives nothing.
  if (at == first_digit)
    return std::nullopt;
  return negative ? -value : value;
}

}  // namespace routewell
