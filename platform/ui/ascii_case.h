// Comparing names without regard to ASCII case, as class names and window titles are found
// (internal).
#pragma once

#include <algorithm>
#include <string_view>

namespace platform::ui {

inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  const auto fold = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return fold(x) == fold(y); });
}

}  // namespace platform::ui
