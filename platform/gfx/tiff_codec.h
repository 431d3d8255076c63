// TIFF files, through libtiff, read from and written to memory.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/gfx/image_codec.h"

namespace platform::gfx {

// libtiff may allocate no single buffer larger than this while reading (a strip, a tile).
inline constexpr int64_t kMaxTiffBufferBytes = 256 << 20;

// The first page. Palette TIFF (1, 2, 4, 8 bits) -> palette bitmap of 1, 4, 4 or 8 bpp with its
// colour map; grey and bilevel TIFF of those depths -> palette bitmap with a grey table; 8-bit
// RGB -> 24 bpp, 8-bit RGB with an alpha sample -> 32 bpp. Everything else libtiff can read
// (tiles, separate planes, 16-bit samples, YCbCr, CMYK, JPEG compression ...) goes through
// libtiff's RGBA reader -> 32 bpp when it has an alpha sample, else 24 bpp. Alpha comes out
// unpremultiplied. The orientation tag is not applied: rows are taken in stored order.
ImageLoadResult DecodeTiff(std::span<const uint8_t> bytes);

// Palette bitmaps as palette TIFF of the same depth, 24 bpp as RGB, 32 bpp as RGB with an
// unassociated alpha sample; LZW compression, little-endian. Nothing when libtiff fails.
std::optional<std::string> EncodeTiff(const Bitmap& bitmap);

}  // namespace platform::gfx
