// Pictures and comparisons shared by the image file tests.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/gfx/bitmap.h"

namespace image_test {

using platform::gfx::Bitmap;

std::span<const uint8_t> AsBytes(const std::string& bytes);

// A picture with every colour-table entry (distinct colours) or a spread of colours in use;
// 32 bpp pictures have alpha from fully transparent to opaque.
Bitmap PatternBitmap(int width, int height, int bits_per_pixel);

// The picture in a file's bytes; adds a failure (and gives a 1x1 picture) when it does not load.
Bitmap DecodeOrFail(const std::string& bytes);

// Adds a failure unless both have the same size, depth, colour table and pixels.
void ExpectIdentical(const Bitmap& expected, const Bitmap& actual);

// Adds a failure unless both have the same size and depth, and every pixel the same colour
// (and alpha); colour tables may differ where no pixel uses them.
void ExpectSameColours(const Bitmap& expected, const Bitmap& actual);

// The largest difference of any colour channel between two pictures of one size.
int LargestColourDifference(const Bitmap& a, const Bitmap& b);

// The colour-table indices of a palette picture, row after row.
std::string IndicesOf(const Bitmap& bitmap);

}  // namespace image_test
