// Numbers in request texts as "%lf" prints them (six decimals), with a point in every locale.
#pragma once

#include <charconv>
#include <string>

namespace skyplate {

inline std::string SixDecimals(double value) {
  char text[400];  // the largest double has 309 digits before the point
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  return std::string(text, result.ptr);
}

}  // namespace skyplate
