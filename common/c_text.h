// Texts as C callers pass them and C buffers hold them: a null pointer reads as an empty text,
// and a buffer of n bytes holds at most n - 1 characters and the terminating zero.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace common {

inline std::string_view TextOrEmpty(const char* text) {
  return text == nullptr ? std::string_view() : std::string_view(text);
}

// The start of `text` that a buffer of `buffer_size` bytes holds with its terminating zero.
inline std::string_view FitToBuffer(std::string_view text, size_t buffer_size) {
  return text.substr(0, buffer_size == 0 ? 0 : buffer_size - 1);
}

// Copies a text whole, with its terminating zero, into a caller's buffer whose size the caller
// vouches for; nothing for a null buffer.
inline void CopyWholeText(std::string_view text, char* out) {
  if (out == nullptr)
    return;
  std::memcpy(out, text.data(), text.size());
  out[text.size()] = '\0';
}

}  // namespace common
