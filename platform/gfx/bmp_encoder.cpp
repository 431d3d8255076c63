/*
 * Writes a Bitmap as an uncompressed, bottom-up .bmp file held in a string. The file holds the
 * 14-byte file header and the 40-byte info header, then, for palette depths, the table that
 * PaletteForEncoding gives. The rows follow from the bottom up, each at the bitmap's own stride.
 */
#include "platform/gfx/bmp_codec.h"
#include "platform/gfx/encoder_palette.h"

namespace platform::gfx {
namespace {

void AppendLe16(std::string& out, uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
void AppendLe32(std::string& out, uint32_t value) {
  AppendLe16(out, value & 0xFFFF);
  AppendLe16(out, value >> 16);
}

}  // namespace

std::string EncodeBmp(const Bitmap& bitmap) {
  const std::vector<PaletteEntry> palette =
      bitmap.has_palette() ? PaletteForEncoding(bitmap) : std::vector<PaletteEntry>{};
  constexpr uint32_t kHeadersSize = 14 + 40;
  // The pixels follow the headers and 4 bytes per table entry, so 256 entries put them at 54 +
  // 1024 = 1078.
  const auto pixel_offset = static_cast<uint32_t>(kHeadersSize + palette.size() * 4);
  const auto image_size = static_cast<uint32_t>(bitmap.stride() * bitmap.height());

  std::string out;
  out.reserve(pixel_offset + image_size);
  out += "BM";
  // The file-size field counts the headers, the colour table and the pixels.
  AppendLe32(out, pixel_offset + image_size);
  AppendLe32(out, 0);  // reserved
  AppendLe32(out, pixel_offset);

  AppendLe32(out, 40);
  AppendLe32(out, static_cast<uint32_t>(bitmap.width()));
  AppendLe32(out, static_cast<uint32_t>(bitmap.height()));  // positive: bottom-up
  AppendLe16(out, 1);                                       // planes
  AppendLe16(out, static_cast<uint32_t>(bitmap.bits_per_pixel()));
  AppendLe32(out, 0);  // BI_RGB
  AppendLe32(out, image_size);
  AppendLe32(out, 0);  // horizontal resolution: unspecified
  AppendLe32(out, 0);  // vertical resolution: unspecified
  // Colours-used is the table's actual length, so a short table is declared as short.
  AppendLe32(out, static_cast<uint32_t>(palette.size()));
  AppendLe32(out, 0);  // all colours important

  for (const PaletteEntry& entry : palette) {
    out.push_back(static_cast<char>(entry.blue));
    out.push_back(static_cast<char>(entry.green));
    out.push_back(static_cast<char>(entry.red));
    // Each table entry is written blue, green, red, then a zero reserved byte.
    out.push_back(0);
  }
  // A bitmap's rows are laid out as the file's, padding included; only their order differs.
  for (int y = bitmap.height() - 1; y >= 0; --y) {
    const std::span<const uint8_t> row = bitmap.Row(y);
    out.append(reinterpret_cast<const char*>(row.data()), row.size());
  }
  return out;
}

}  // namespace platform::gfx
