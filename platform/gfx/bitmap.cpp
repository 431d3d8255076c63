/*
 * Holds a device-independent bitmap's pixels in one byte vector, rows top to bottom at stride
 * bytes each, and reads or writes them as colour-table indices packed into bytes or as blue,
 * green, red (and alpha) bytes. Create checks the depth and the size caps before the private
 * constructor allocates anything. GetPixel and SetPixel send palette bitmaps through GetIndex,
 * SetIndex and NearestIndex, and write direct-colour bitmaps straight to the bytes. ConvertToDepth
 * rebuilds a picture at another depth by reading each pixel's colour from the source and setting
 * it on a fresh target.
 */
#include "platform/gfx/bitmap.h"

#include <algorithm>
#include <limits>

namespace platform::gfx {
namespace {

bool IsSupportedDepth(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

}  // namespace

// Stride rounds each row's bits up to whole 32-bit words. At 1 bit, 10 pixels give (10 + 31) / 32
// * 4 = 4 bytes; at 24 bits, 3 pixels give 12 bytes, 9 for pixels and 3 for padding.
Bitmap::Bitmap(int width, int height, int bits_per_pixel)
    : width_(width),
      height_(height),
      bits_per_pixel_(bits_per_pixel),
      stride_(((static_cast<size_t>(width) * bits_per_pixel + 31) / 32) * 4),
      pixels_(stride_ * static_cast<size_t>(height)) {
  if (has_palette())
    palette_.resize(size_t{1} << bits_per_pixel);
}

std::optional<Bitmap> Bitmap::Create(int width, int height, int bits_per_pixel) {
  // Checking the caps first keeps stride times height within what the constructor may allocate.
  // The pixel product is taken in 64 bits, so two 65535 sides cannot overflow it.
  if (!IsSupportedDepth(bits_per_pixel) || width <= 0 || height <= 0 || width > kMaxDimension ||
      height > kMaxDimension || static_cast<int64_t>(width) * height > kMaxPixels) {
    return std::nullopt;
  }
  return Bitmap(width, height, bits_per_pixel);
}

uint32_t Bitmap::GetIndex(int x, int y) const {
  if (!Contains(x, y) || !has_palette())
    return 0;
  // This finds the byte that holds pixel x. At 1 bit, x = 10 is in byte 1; at 4 bits, x = 5 is in
  // byte 2; at 8 bits, x is the byte offset itself.
  const uint8_t byte = Row(y)[static_cast<size_t>(x) * bits_per_pixel_ / 8];
  switch (bits_per_pixel_) {
    case 1:
      // The leftmost pixel is the top bit of the byte, so x = 10 reads bit 7 - 2 = 5.
      return (byte >> (7 - x % 8)) & 1;
    case 4:
      return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
    default:
      return byte;
  }
}

void Bitmap::SetIndex(int x, int y, uint32_t index) {
  if (!Contains(x, y) || !has_palette())
    return;
  uint8_t& byte = Row(y)[static_cast<size_t>(x) * bits_per_pixel_ / 8];
  switch (bits_per_pixel_) {
    case 1: {
      // The mask keeps only this pixel's bit, which is then set or cleared. Only the lowest bit of
      // index counts here, just as only the lowest four count at 4 bits and the lowest eight at 8.
      const auto mask = static_cast<uint8_t>(0x80 >> (x % 8));
      byte = static_cast<uint8_t>((index & 1) != 0 ? byte | mask : byte & ~mask);
      break;
    }
    case 4:
      byte = x % 2 == 0 ? static_cast<uint8_t>((byte & 0x0F) | ((index & 0x0F) << 4))
                        : static_cast<uint8_t>((byte & 0xF0) | (index & 0x0F));
      break;
    default:
      byte = static_cast<uint8_t>(index);
  }
}

ColorRef Bitmap::GetPixel(int x, int y) const {
  if (!Contains(x, y))
    return 0;
  if (has_palette()) {
    const uint32_t index = GetIndex(x, y);
    // A table cut below 2^bits can leave stored indices with no entry, and those pixels read as
    // black.
    if (index >= palette_.size())
      return 0;
    const PaletteEntry& entry = palette_[index];
    return Rgb(entry.red, entry.green, entry.blue);
  }
  // Direct-colour pixels are 3 or 4 bytes stored blue, green, red, so the bytes are reversed into
  // Rgb's order.
  const uint8_t* pixel = Row(y).data() + static_cast<size_t>(x) * (bits_per_pixel_ / 8);
  return Rgb(pixel[2], pixel[1], pixel[0]);
}

void Bitmap::SetPixel(int x, int y, ColorRef color) {
  if (!Contains(x, y))
    return;
  if (has_palette()) {
    SetIndex(x, y, NearestIndex(color));
    return;
  }
  uint8_t* pixel = Row(y).data() + static_cast<size_t>(x) * (bits_per_pixel_ / 8);
  pixel[0] = BlueOf(color);
  pixel[1] = GreenOf(color);
  pixel[2] = RedOf(color);
  // Every 32-bit pixel written here is fully opaque.
  if (bits_per_pixel_ == 32)
    pixel[3] = 0xFF;
}

uint32_t Bitmap::NearestIndex(ColorRef color) const {
  uint32_t best = 0;
  int best_distance = std::numeric_limits<int>::max();
  // This is a linear search that stops early on an exact match. Only a strictly smaller distance
  // replaces best, so ties keep the lower index, and an empty table gives 0.
  for (size_t i = 0; i < palette_.size(); ++i) {
    const int dr = palette_[i].red - RedOf(color);
    const int dg = palette_[i].green - GreenOf(color);
    const int db = palette_[i].blue - BlueOf(color);
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best_distance = distance;
      best = static_cast<uint32_t>(i);
      if (distance == 0)
        break;
    }
  }
  return best;
}

Bitmap ConvertToDepth(const Bitmap& source, int bits_per_pixel,
                      const std::vector<PaletteEntry>& palette) {
  Bitmap target = *Bitmap::Create(source.width(), source.height(), bits_per_pixel);
  // A palette target takes the given table cut to at most 2^bits entries; a shorter table stays
  // short.
  if (target.has_palette()) {
    target.palette() = palette;
    target.palette().resize(std::min(palette.size(), size_t{1} << bits_per_pixel));
  }
  // Each pixel passes through a ColorRef. A palette source is read through its table, and a
  // palette target picks the nearest entry of its new table.
  for (int y = 0; y < source.height(); ++y) {
    for (int x = 0; x < source.width(); ++x)
      target.SetPixel(x, y, source.GetPixel(x, y));
  }
  return target;
}

}  // namespace platform::gfx
