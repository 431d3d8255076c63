/*
 * Builds the fixed table once and maps true-colour pixels onto it. MakeFixedPalette lays out the
 * 6x7x6 cube followed by four greys. On first use, NearestEntryByCell stores, for each of the
 * 32768 cells, the entry nearest by squared RGB distance. ReduceToFixedPalette then only shifts
 * each channel right by three and looks up the cell.
 */
#include "platform/gfx/fixed_palette.h"

#include <array>
#include <limits>

namespace platform::gfx {
namespace {

constexpr int kRedLevels = 6;
constexpr int kGreenLevels = 7;
constexpr int kBlueLevels = 6;

// Rounds step * 255 / (levels - 1) to the nearest integer: green step 1 gives (255 + 3) / 6 = 43,
// and red step 2 gives (510 + 2) / 5 = 102.
uint8_t Level(int step, int levels) {
  return static_cast<uint8_t>((step * 255 + (levels - 1) / 2) / (levels - 1));
}

std::vector<PaletteEntry> MakeFixedPalette() {
  std::vector<PaletteEntry> palette;
  for (int r = 0; r < kRedLevels; ++r) {
    for (int g = 0; g < kGreenLevels; ++g) {
      for (int b = 0; b < kBlueLevels; ++b)
        palette.push_back({Level(r, kRedLevels), Level(g, kGreenLevels), Level(b, kBlueLevels)});
    }
  }
  for (const int grey : {51, 102, 153, 204}) {
    const auto level = static_cast<uint8_t>(grey);
    palette.push_back({level, level, level});
  }
  return palette;
}

uint8_t NearestEntry(const std::vector<PaletteEntry>& palette, int red, int green, int blue) {
  size_t best = 0;
  int best_distance = std::numeric_limits<int>::max();
  for (size_t i = 0; i < palette.size(); ++i) {
    const int dr = palette[i].red - red;
    const int dg = palette[i].green - green;
    const int db = palette[i].blue - blue;
    const int distance = dr * dr + dg * dg + db * db;
    // Strict less-than keeps the lowest index when two entries are equally near.
    if (distance < best_distance) {
      best_distance = distance;
      best = i;
    }
  }
  return static_cast<uint8_t>(best);
}

// The nearest entry for every cell of 8x8x8 colour values, indexed by the top five bits of
// red, green and blue: one search per cell instead of one per pixel.
using CellTable = std::array<uint8_t, 32 * 32 * 32>;

const CellTable& NearestEntryByCell() {
  static const CellTable table = [] {
    CellTable cells{};
    const std::vector<PaletteEntry>& palette = FixedPalette();
    for (int r = 0; r < 32; ++r) {
      for (int g = 0; g < 32; ++g) {
        for (int b = 0; b < 32; ++b)
          cells[(r << 10) | (g << 5) | b] = NearestEntry(palette, r * 8 + 4, g * 8 + 4, b * 8 + 4);
      }
    }
    return cells;
  }();
  return table;
}

}  // namespace

const std::vector<PaletteEntry>& FixedPalette() {
  static const std::vector<PaletteEntry> palette = MakeFixedPalette();
  return palette;
}

Bitmap ReduceToFixedPalette(const Bitmap& true_colour) {
  Bitmap reduced = *Bitmap::Create(true_colour.width(), true_colour.height(), 8);
  reduced.palette() = FixedPalette();
  const CellTable& cells = NearestEntryByCell();
  const size_t bytes_per_pixel = static_cast<size_t>(true_colour.bits_per_pixel() / 8);
  for (int y = 0; y < true_colour.height(); ++y) {
    const uint8_t* pixel = true_colour.Row(y).data();
    uint8_t* index = reduced.Row(y).data();
    for (int x = 0; x < true_colour.width(); ++x, pixel += bytes_per_pixel) {
      // The first three bytes are read as blue, green and red; for 32 bpp the stride skips the
      // fourth byte.
      const int blue = pixel[0] >> 3;
      const int green = pixel[1] >> 3;
      const int red = pixel[2] >> 3;
      index[x] = cells[(red << 10) | (green << 5) | blue];
    }
  }
  return reduced;
}

}  // namespace platform::gfx
