/*
 * Encodes a Bitmap as an LZW-compressed TIFF held in memory. EncodeTiff opens a TiffMemoryFile
 * that writes into a string, and SetFields describes the image: palette images get one sample per
 * pixel and a 16-bit colour map, other images get 8-bit RGB or RGBA. FileRow converts each row
 * into one reused buffer, which is written as a scanline from top to bottom. Finish closes the
 * file, which writes the directory, and any error libtiff reported makes the result empty.
 */
#include <algorithm>
#include <vector>

#include "platform/gfx/encoder_palette.h"
#include "platform/gfx/index_rows.h"
#include "platform/gfx/tiff_codec.h"
#include "platform/gfx/tiff_memory_file.h"

namespace platform::gfx {
namespace {

void SetColourMap(TIFF* tiff, const Bitmap& bitmap) {
  const std::vector<PaletteEntry> palette = PaletteForEncoding(bitmap);
  // The map always has 2^bits_per_pixel entries, for example 256 for 8 bits. Palette entries
  // beyond that are dropped, and missing ones stay zero (black).
  const size_t count = size_t{1} << bitmap.bits_per_pixel();
  std::vector<uint16_t> red(count), green(count), blue(count);
  for (size_t i = 0; i < palette.size() && i < count; ++i) {
    // Multiplying by 257 spreads an 8-bit value over the 16-bit range of a TIFF colour map: 255 *
    // 257 = 65535, and 0 stays 0.
    red[i] = static_cast<uint16_t>(palette[i].red * 257);
    green[i] = static_cast<uint16_t>(palette[i].green * 257);
    blue[i] = static_cast<uint16_t>(palette[i].blue * 257);
  }
  TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
}

void SetFields(TIFF* tiff, const Bitmap& bitmap) {
  const bool palette = bitmap.has_palette();
  const bool alpha = bitmap.bits_per_pixel() == 32;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(bitmap.width()));
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(bitmap.height()));
  // Palette images keep their pixel width as the sample width, while direct colour always uses 8
  // bits per sample.
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, palette ? bitmap.bits_per_pixel() : 8);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, palette ? 1 : alpha ? 4 : 3);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, palette ? PHOTOMETRIC_PALETTE : PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
  if (alpha) {
    const uint16_t kinds[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, kinds);
  }
  if (palette)
    SetColourMap(tiff, bitmap);
}

// A row in the file's sample order (red first); libtiff may change the buffer it is given.
void FileRow(const Bitmap& bitmap, int y, std::vector<uint8_t>& row) {
  const std::span<const uint8_t> source = bitmap.Row(y);
  if (bitmap.has_palette()) {
    std::copy_n(source.begin(), row.size(), row.begin());
    return;
  }
  // Direct-colour rows hold blue, green, red and, when present, alpha for each pixel. Each pixel
  // is reordered to red, green, blue, with alpha kept fourth.
  const size_t samples = static_cast<size_t>(bitmap.bits_per_pixel() / 8);
  for (size_t at = 0; at < row.size(); at += samples) {
    row[at] = source[at + 2];
    row[at + 1] = source[at + 1];
    row[at + 2] = source[at];
    if (samples == 4)
      row[at + 3] = source[at + 3];
  }
}

}  // namespace

std::optional<std::string> EncodeTiff(const Bitmap& bitmap) {
  std::string out;
  TiffMemoryFile file(&out);
  if (file.tiff() == nullptr)
    return std::nullopt;
  SetFields(file.tiff(), bitmap);
  // One buffer serves every row, and FileRow refills it completely before each write.
  std::vector<uint8_t> row(PackedRowBytes(bitmap.width(), bitmap.bits_per_pixel()));
  for (int y = 0; y < bitmap.height(); ++y) {
    FileRow(bitmap, y, row);
    if (TIFFWriteScanline(file.tiff(), row.data(), static_cast<uint32_t>(y), 0) < 0)
      return std::nullopt;
  }
  if (!file.Finish())
    return std::nullopt;
  return out;
}

}  // namespace platform::gfx
