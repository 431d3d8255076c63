// Moving rows of colour-table indices between the packed layouts of image files (1, 2, 4 or 8
// bits per pixel, first pixel in the high bits) and palette bitmaps.
#pragma once

#include <cstdint>
#include <span>

#include "platform/gfx/bitmap.h"

namespace platform::gfx {

// The palette-bitmap depth that holds indices of a file's depth: 2-bit indices need 4 bits,
// since a bitmap has no 2-bit depth.
int BitmapDepthForIndexBits(int bits_per_index);

// Bytes needed for a packed row of `width` indices of `bits_per_index` bits.
size_t PackedRowBytes(int width, int bits_per_index);

// Stores the first bitmap.width() indices of a packed row (at least PackedRowBytes long) into
// row y of a palette bitmap.
void StoreIndexRow(std::span<const uint8_t> packed, int bits_per_index, Bitmap& bitmap, int y);

// The indices of row y of a palette bitmap, one byte each (`indices` holds width() bytes).
void LoadIndexRow(const Bitmap& bitmap, int y, std::span<uint8_t> indices);

}  // namespace platform::gfx
