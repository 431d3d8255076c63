// Texts from the libraries are ANSI: bytes in the Windows-1252 code page.
#pragma once

#include <cstdint>

namespace platform::gfx {

// The Unicode code point of a Windows-1252 byte (bytes without a character map to U+FFFD).
char32_t AnsiToUnicode(unsigned char byte);

}  // namespace platform::gfx
