/*
 * Converts rows of colour-table indices between packed file layouts and palette bitmaps, copying
 * bytes when the depths agree and otherwise going index by index.
 */
#include "platform/gfx/index_rows.h"

#include <algorithm>

namespace platform::gfx {
namespace {

uint32_t PackedIndexAt(std::span<const uint8_t> packed, int bits_per_index, int x) {
  const size_t bit = static_cast<size_t>(x) * bits_per_index;
  // The first pixel sits in the high bits: for 4-bit indices at x = 3, bit is 12, so byte 1 is
  // read with shift 0, giving its low nibble.
  const int shift = 8 - bits_per_index - static_cast<int>(bit % 8);
  return (packed[bit / 8] >> shift) & ((1u << bits_per_index) - 1);
}

}  // namespace

int BitmapDepthForIndexBits(int bits_per_index) {
  return bits_per_index == 2 ? 4 : bits_per_index;
}

size_t PackedRowBytes(int width, int bits_per_index) {
  return (static_cast<size_t>(width) * bits_per_index + 7) / 8;
}

void StoreIndexRow(std::span<const uint8_t> packed, int bits_per_index, Bitmap& bitmap, int y) {
  // Equal depths share one packed layout, so whole bytes are copied; 2-bit file indices in a 4-bit
  // bitmap are set one by one.
  if (bits_per_index == bitmap.bits_per_pixel()) {
    const size_t bytes = PackedRowBytes(bitmap.width(), bits_per_index);
    std::copy_n(packed.begin(), bytes, bitmap.Row(y).begin());
    return;
  }
  for (int x = 0; x < bitmap.width(); ++x)
    bitmap.SetIndex(x, y, PackedIndexAt(packed, bits_per_index, x));
}

void LoadIndexRow(const Bitmap& bitmap, int y, std::span<uint8_t> indices) {
  const std::span<const uint8_t> row = bitmap.Row(y);
  for (int x = 0; x < bitmap.width(); ++x)
    indices[x] = static_cast<uint8_t>(PackedIndexAt(row, bitmap.bits_per_pixel(), x));
}

}  // namespace platform::gfx
