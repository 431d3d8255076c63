// Run-length encoded pixel data of bitmap files (BI_RLE8 and BI_RLE4).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/gfx/bitmap.h"

namespace platform::gfx {

// Decodes RLE8 (bitmap of 8 bpp) or RLE4 (4 bpp) data into a zeroed bitmap. Pixels that the
// data skips (delta escapes, early line ends) keep index 0; runs past a row's end are clipped.
// Returns why the data is unusable: it ends before the end-of-bitmap escape while rows remain.
std::optional<std::string> DecodeBmpRle(std::span<const uint8_t> data, bool top_down,
                                        Bitmap& bitmap);

}  // namespace platform::gfx
