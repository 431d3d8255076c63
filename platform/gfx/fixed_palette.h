// The fixed 256-colour table that true-colour pictures are reduced to when a format needs a
// colour table (GIF): a colour cube of 6 red x 7 green x 6 blue levels, then four greys.
#pragma once

#include <vector>

#include "platform/gfx/bitmap.h"

namespace platform::gfx {

// Red and blue levels 0, 51, 102, 153, 204, 255; green levels 0, 43, 85, 128, 170, 213, 255;
// the entry of red level r, green g, blue b is r * 42 + g * 6 + b. Entries 252 to 255: the greys
// 51, 102, 153 and 204.
const std::vector<PaletteEntry>& FixedPalette();

// An 8 bpp copy of a 24 or 32 bpp bitmap on FixedPalette(), each pixel taking the entry
// nearest to the centre of its 8x8x8 cell of colour values (no dithering; alpha is dropped).
Bitmap ReduceToFixedPalette(const Bitmap& true_colour);

}  // namespace platform::gfx
