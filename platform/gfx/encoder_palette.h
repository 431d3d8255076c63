// The colour table an encoder writes for a palette bitmap.
#pragma once

#include <vector>

#include "platform/gfx/bitmap.h"

namespace platform::gfx {

// The bitmap's own colour table, padded with black so that every index its pixels use has an
// entry (a table may be cut below 2^bits), and never empty.
std::vector<PaletteEntry> PaletteForEncoding(const Bitmap& bitmap);

}  // namespace platform::gfx
