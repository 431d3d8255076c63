// Device-independent bitmaps: 1, 4 and 8 bits per pixel with a colour table, 24 bits (blue,
// green, red) and 32 bits (blue, green, red, alpha). Rows run top to bottom, each padded to a
// multiple of 4 bytes, as the original's device-independent bitmaps lay them out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/gfx/color.h"

namespace platform::gfx {

// No bitmap is larger than this many pixels (about 400 MB at 32 bits), nor wider or taller than
// kMaxDimension: an image file that claims more is refused before anything is allocated.
inline constexpr int64_t kMaxPixels = 100'000'000;
inline constexpr int kMaxDimension = 65535;

class Bitmap {
 public:
  // A bitmap of that size and depth (1, 4, 8, 24 or 32), all pixels zero; a palette bitmap gets
  // a colour table of 2^bits black entries. Nothing for a bad depth or a size beyond the caps.
  static std::optional<Bitmap> Create(int width, int height, int bits_per_pixel);

  int width() const { return width_; }
  int height() const { return height_; }
  int bits_per_pixel() const { return bits_per_pixel_; }
  bool has_palette() const { return bits_per_pixel_ <= 8; }
  size_t stride() const { return stride_; }

  // The colour table of a palette bitmap (empty for 24 and 32 bits). Its size may be cut below
  // 2^bits; pixel indices past its end read as black.
  std::vector<PaletteEntry>& palette() { return palette_; }
  const std::vector<PaletteEntry>& palette() const { return palette_; }

  std::span<uint8_t> Row(int y) {
    return {pixels_.data() + static_cast<size_t>(y) * stride_, stride_};
  }
  std::span<const uint8_t> Row(int y) const {
    return {pixels_.data() + static_cast<size_t>(y) * stride_, stride_};
  }

  // The colour of a pixel, through the colour table for palette bitmaps. Out of range: 0.
  ColorRef GetPixel(int x, int y) const;
  // Sets a pixel's colour; a palette bitmap takes the nearest entry of its table.
  void SetPixel(int x, int y, ColorRef color);

  // The colour-table index of a pixel of a palette bitmap.
  uint32_t GetIndex(int x, int y) const;
  void SetIndex(int x, int y, uint32_t index);

  // The index of the table entry nearest to a colour (squared distance; first wins on ties).
  uint32_t NearestIndex(ColorRef color) const;

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

 private:
  Bitmap(int width, int height, int bits_per_pixel);

  int width_ = 0;
  int height_ = 0;
  int bits_per_pixel_ = 24;
  size_t stride_ = 0;
  std::vector<uint8_t> pixels_;
  std::vector<PaletteEntry> palette_;
};

// The same picture at another depth: to 24 or 32 bits by looking colours up, to a palette depth
// with the given table (nearest entry per pixel).
Bitmap ConvertToDepth(const Bitmap& source, int bits_per_pixel,
                      const std::vector<PaletteEntry>& palette = {});

}  // namespace platform::gfx
