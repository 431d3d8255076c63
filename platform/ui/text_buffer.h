// Copying text into a caller's buffer the way the original's text calls do (internal).
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

namespace platform::ui {

// Copies at most size - 1 bytes and a terminating zero; returns the bytes copied, 0 for a null
// buffer or a size below 1.
inline int CopyToBuffer(std::string_view text, char* buffer, intptr_t size) {
  if (buffer == nullptr || size <= 0)
    return 0;
  const size_t copied = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), copied);
  buffer[copied] = '\0';
  return static_cast<int>(copied);
}

}  // namespace platform::ui
