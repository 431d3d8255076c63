/*
 * Returns the bitmap's colour table, extended when it is shorter than 2^bits so that the highest
 * pixel index found in any row has an entry.
 */
#include "platform/gfx/encoder_palette.h"

#include <algorithm>

#include "platform/gfx/index_rows.h"

namespace platform::gfx {

std::vector<PaletteEntry> PaletteForEncoding(const Bitmap& bitmap) {
  std::vector<PaletteEntry> palette = bitmap.palette();
  const size_t full = size_t{1} << bitmap.bits_per_pixel();
  if (palette.size() < full) {
    std::vector<uint8_t> indices(static_cast<size_t>(bitmap.width()));
    uint8_t highest = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
      LoadIndexRow(bitmap, y, indices);
      highest = std::max(highest, *std::ranges::max_element(indices));
    }
    // The table only grows; with no rows, highest stays 0 and the result still has at least one
    // entry.
    palette.resize(std::max(palette.size(), size_t{highest} + 1));
  }
  return palette;
}

}  // namespace platform::gfx
