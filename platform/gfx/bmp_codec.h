// Device-independent bitmap files (.bmp), read and written by our own code.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/gfx/image_codec.h"

namespace platform::gfx {

// Reads BI_RGB at 1, 4, 8, 16, 24 and 32 bits, BI_BITFIELDS (and the alpha variant) at 16 and
// 32 bits, BI_RLE8 and BI_RLE4, bottom-up and top-down, with the 12-byte core header or the
// 40-byte header and its longer successors.
ImageLoadResult DecodeBmp(std::span<const uint8_t> bytes);

// Writes BI_RGB, bottom-up, at the bitmap's own depth, with its colour table.
std::string EncodeBmp(const Bitmap& bitmap);

}  // namespace platform::gfx
