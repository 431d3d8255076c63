// Texts as C callers pass them: a null pointer reads as an empty text.
#pragma once

#include <string_view>

namespace common {

inline std::string_view TextOrEmpty(const char* text) {
  return text == nullptr ? std::string_view() : std::string_view(text);
}

}  // namespace common
