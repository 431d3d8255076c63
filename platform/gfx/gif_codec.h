// GIF files, through giflib.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/gfx/image_codec.h"

namespace platform::gfx {

// The first frame, as a palette bitmap the size of the logical screen: 1 bpp for a colour table
// of 2 entries, 4 bpp for up to 16, 8 bpp beyond, with that table (local before global; a grey
// ramp when the file has neither). Screen area outside the frame takes the background index.
// A transparent index stays an ordinary table entry.
ImageLoadResult DecodeGif(std::span<const uint8_t> bytes);

// A palette bitmap with its own colour table padded with black to 2^bits entries, so that
// reading the file back gives the same depth, indices and table; 24 and 32 bpp bitmaps are
// first reduced to FixedPalette(). Nothing only when giflib fails.
std::optional<std::string> EncodeGif(const Bitmap& bitmap);

}  // namespace platform::gfx
