// PNG files, through libpng.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/gfx/image_codec.h"

namespace platform::gfx {

// Palette PNG (1, 2, 4, 8 bits) -> palette bitmap of 1, 4 (for 2), 4 or 8 bpp with the PLTE
// table (a tRNS chunk is ignored); grey without transparency -> 8 bpp with a 256-grey table;
// anything with an alpha channel or a tRNS chunk -> 32 bpp; RGB -> 24 bpp. 16-bit samples are
// scaled to 8 bits.
ImageLoadResult DecodePng(std::span<const uint8_t> bytes);

// Palette bitmaps as palette PNG of the same depth with their colour table, 24 bpp as RGB,
// 32 bpp as RGBA. Nothing only when libpng fails.
std::optional<std::string> EncodePng(const Bitmap& bitmap);

}  // namespace platform::gfx
