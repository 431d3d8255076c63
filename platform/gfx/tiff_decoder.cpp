/*
 * Decodes the first page of a TIFF held in memory into a Bitmap. DecodeTiff opens the bytes
 * through TiffMemoryFile, reads the first directory's layout once and checks the image size. It
 * then picks one of three readers: one for strip-based palette or grey images, one for contiguous
 * 8-bit RGB with optional alpha, and libtiff's RGBA reader for everything else. All three share
 * the file object, and any error text it records fails the load even when the reader itself
 * returned a bitmap.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/gfx/index_rows.h"
#include "platform/gfx/tiff_codec.h"
#include "platform/gfx/tiff_memory_file.h"

namespace platform::gfx {
namespace {

// What the first directory says about how its pixels are stored.
struct TiffLayout {
  // Read without a default, so these stay 0 when the tag is missing; ImageSizeProblem then judges
  // them.
  uint32_t width = 0;
  uint32_t height = 0;
  uint16_t bits = 1;
  uint16_t samples = 1;
  uint16_t photometric = 0;
  // No photometric value is assumed when the tag is absent; both specialised readers refuse such a
  // layout, leaving it to the RGBA reader.
  bool photometric_given = false;
  uint16_t planar = PLANARCONFIG_CONTIG;
  uint16_t alpha = EXTRASAMPLE_UNSPECIFIED;  // kind of the first extra sample, if any
  // Only associated or unassociated alpha counts, so an RGB image whose fourth sample is
  // unspecified fails IsRgbLayout.
  bool has_alpha = false;
  bool tiled = false;
};

TiffLayout ReadLayout(TIFF* tiff) {
  TiffLayout layout;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &layout.width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &layout.height);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &layout.bits);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &layout.samples);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &layout.planar);
  layout.photometric_given = TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &layout.photometric) == 1;
  uint16_t extra_count = 0;
  uint16_t* extra_kinds = nullptr;
  if (TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extra_count, &extra_kinds) == 1 &&
      extra_count > 0) {
    layout.alpha = extra_kinds[0];
    layout.has_alpha =
        layout.alpha == EXTRASAMPLE_ASSOCALPHA || layout.alpha == EXTRASAMPLE_UNASSALPHA;
  }
  layout.tiled = TIFFIsTiled(tiff) != 0;
  return layout;
}

// Tiled images are excluded because ReadScanlines reads strips row by row. Planar layout is not
// checked, since with one sample per pixel it makes no difference.
bool IsIndexLayout(const TiffLayout& layout) {
  const bool index_photometric = layout.photometric == PHOTOMETRIC_PALETTE ||
                                 layout.photometric == PHOTOMETRIC_MINISBLACK ||
                                 layout.photometric == PHOTOMETRIC_MINISWHITE;
  const bool index_bits =
      layout.bits == 1 || layout.bits == 2 || layout.bits == 4 || layout.bits == 8;
  return !layout.tiled && layout.photometric_given && index_photometric && layout.samples == 1 &&
         index_bits;
}

bool IsRgbLayout(const TiffLayout& layout) {
  return !layout.tiled && layout.photometric_given && layout.photometric == PHOTOMETRIC_RGB &&
         layout.bits == 8 && layout.planar == PLANARCONFIG_CONTIG &&
         (layout.samples == 3 || (layout.samples == 4 && layout.has_alpha));
}

// Rounds to nearest and clamps when colour exceeds alpha. For example, colour 64 with alpha 128
// gives (16320 + 64) / 128 = 128.
uint8_t Unpremultiply(uint8_t colour, uint8_t alpha) {
  if (alpha == 0 || alpha == 255)
    return colour;
  return static_cast<uint8_t>(std::min(255, (colour * 255 + alpha / 2) / alpha));
}

std::vector<PaletteEntry> IndexColourTable(TIFF* tiff, const TiffLayout& layout,
                                           std::string& error) {
  // One entry per index value: 2 for 1 bit, 256 for 8 bits.
  const size_t count = size_t{1} << layout.bits;
  if (layout.photometric != PHOTOMETRIC_PALETTE) {
    std::vector<PaletteEntry> ramp = GreyRamp(count);
    // The ramp is reversed so that index 0 is white when the minimum value means white.
    if (layout.photometric == PHOTOMETRIC_MINISWHITE)
      std::ranges::reverse(ramp);
    return ramp;
  }
  std::vector<PaletteEntry> table(count);
  uint16_t* red = nullptr;
  uint16_t* green = nullptr;
  uint16_t* blue = nullptr;
  if (TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) != 1) {
    error = "a palette image without a colour map";
    // An empty table is how the caller recognises failure; the text travels in 'error'.
    return {};
  }
  // Some writers store 8-bit values in the 16-bit colour map.
  const bool eight_bit = std::all_of(red, red + count, [](uint16_t v) { return v < 256; }) &&
                         std::all_of(green, green + count, [](uint16_t v) { return v < 256; }) &&
                         std::all_of(blue, blue + count, [](uint16_t v) { return v < 256; });
  // A true 16-bit value such as 65535 becomes 255 through the shift. A map whose values are all
  // below 256 is used unchanged.
  const int shift = eight_bit ? 0 : 8;
  for (size_t i = 0; i < count; ++i) {
    table[i] = {static_cast<uint8_t>(red[i] >> shift), static_cast<uint8_t>(green[i] >> shift),
                static_cast<uint8_t>(blue[i] >> shift)};
  }
  return table;
}

// Reads the rows one by one in stored order, which every compression scheme allows.
template <typename StoreRow>
std::optional<std::string> ReadScanlines(TiffMemoryFile& file, size_t expected_row_bytes,
                                         uint32_t height, StoreRow store_row) {
  // libtiff writes a whole scanline into 'row', so a size other than the one store_row decodes is
  // refused before any read.
  if (static_cast<uint64_t>(TIFFScanlineSize64(file.tiff())) != expected_row_bytes)
    return "unexpected row size";
  std::vector<uint8_t> row(expected_row_bytes);
  for (uint32_t y = 0; y < height; ++y) {
    // TIFFReadScanline returns -1 on failure; the file's own error text is preferred over the
    // generic one.
    if (TIFFReadScanline(file.tiff(), row.data(), y, 0) < 0)
      return file.error().empty() ? "cannot read row " + std::to_string(y) : file.error();
    store_row(row, static_cast<int>(y));
  }
  return std::nullopt;
}

ImageLoadResult ReadIndexImage(TiffMemoryFile& file, const TiffLayout& layout) {
  std::string error;
  std::vector<PaletteEntry> table = IndexColourTable(file.tiff(), layout, error);
  if (table.empty())
    return LoadFailure(error);
  std::optional<Bitmap> bitmap =
      Bitmap::Create(static_cast<int>(layout.width), static_cast<int>(layout.height),
                     BitmapDepthForIndexBits(layout.bits));
  bitmap->palette() = std::move(table);
  const auto problem = ReadScanlines(
      file, PackedRowBytes(bitmap->width(), layout.bits), layout.height,
      [&](std::span<const uint8_t> row, int y) { StoreIndexRow(row, layout.bits, *bitmap, y); });
  if (problem)
    return LoadFailure(*problem);
  return {std::move(bitmap), {}};
}

ImageLoadResult ReadRgbImage(TiffMemoryFile& file, const TiffLayout& layout) {
  // IsRgbLayout admits 4 samples only with real alpha, so a fourth sample here is always alpha.
  const bool alpha = layout.samples == 4;
  const bool premultiplied = layout.alpha == EXTRASAMPLE_ASSOCALPHA;
  std::optional<Bitmap> bitmap = Bitmap::Create(static_cast<int>(layout.width),
                                                static_cast<int>(layout.height), alpha ? 32 : 24);
  const size_t samples = layout.samples;
  const auto problem = ReadScanlines(
      file, samples * layout.width, layout.height, [&](std::span<const uint8_t> row, int y) {
        uint8_t* target = bitmap->Row(y).data();
        for (const uint8_t* pixel = row.data(); pixel < row.data() + row.size();
             pixel += samples, target += samples) {
          const uint8_t a = alpha ? pixel[3] : 255;
          // TIFF stores samples in R, G, B order while the bitmap holds B, G, R, so samples 0 and
          // 2 swap places.
          target[0] = premultiplied ? Unpremultiply(pixel[2], a) : pixel[2];
          target[1] = premultiplied ? Unpremultiply(pixel[1], a) : pixel[1];
          target[2] = premultiplied ? Unpremultiply(pixel[0], a) : pixel[0];
          if (alpha)
            target[3] = a;
        }
      });
  if (problem)
    return LoadFailure(*problem);
  return {std::move(bitmap), {}};
}

// Lets TIFFRGBAImageEnd run on every return once TIFFRGBAImageBegin has succeeded.
struct RgbaImageEnd {
  void operator()(TIFFRGBAImage* image) const { TIFFRGBAImageEnd(image); }
};

// libtiff's general reader, a band of rows (one strip or one row of tiles) at a time, so that
// its output buffer stays small beside the bitmap.
ImageLoadResult ReadThroughRgba(TiffMemoryFile& file, const TiffLayout& layout) {
  char message[1024] = "";
  // libtiff writes its reason into 'message', which becomes the failure text.
  if (TIFFRGBAImageOK(file.tiff(), message) != 1)
    return LoadFailure(message);
  TIFFRGBAImage image{};
  if (TIFFRGBAImageBegin(&image, file.tiff(), 0, message) != 1)
    return LoadFailure(message);
  const std::unique_ptr<TIFFRGBAImage, RgbaImageEnd> end(&image);
  // Asking for the stored orientation stops libtiff from flipping rows.
  image.req_orientation = image.orientation;  // rows in stored order, as the other readers
  const bool alpha = image.alpha != 0;
  std::optional<Bitmap> bitmap = Bitmap::Create(static_cast<int>(layout.width),
                                                static_cast<int>(layout.height), alpha ? 32 : 24);

  uint32_t band = 0;
  if (!TIFFGetFieldDefaulted(file.tiff(), layout.tiled ? TIFFTAG_TILELENGTH : TIFFTAG_ROWSPERSTRIP,
                             &band)) {
    band = layout.height;
  }
  // The clamp keeps the band between 1 and the image height. For example, 1000 rows in 64-row
  // strips make 16 bands, the last holding 1000 - 960 = 40 rows.
  band = std::clamp<uint32_t>(band, 1, layout.height);
  // The raster holds one band of 32-bit pixels, reused for every band.
  std::vector<uint32_t> raster(static_cast<size_t>(band) * layout.width);
  const size_t bytes_per_pixel = alpha ? 4 : 3;
  for (uint32_t top = 0; top < layout.height; top += band) {
    const uint32_t rows = std::min(band, layout.height - top);
    // The offsets tell TIFFRGBAImageGet which rows to produce next.
    image.row_offset = static_cast<int>(top);
    image.col_offset = 0;
    if (TIFFRGBAImageGet(&image, raster.data(), layout.width, rows) != 1)
      return LoadFailure(file.error().empty() ? "cannot read the pixels" : file.error());
    for (uint32_t r = 0; r < rows; ++r) {
      const uint32_t* pixel = raster.data() + static_cast<size_t>(r) * layout.width;
      uint8_t* target = bitmap->Row(static_cast<int>(top + r)).data();
      for (uint32_t x = 0; x < layout.width; ++x, ++pixel, target += bytes_per_pixel) {
        const auto a = static_cast<uint8_t>(TIFFGetA(*pixel));
        // Unpremultiply passes colours through unchanged where alpha is 255 or 0; elsewhere it
        // undoes the reader's premultiplied output.
        target[0] = Unpremultiply(static_cast<uint8_t>(TIFFGetB(*pixel)), a);
        target[1] = Unpremultiply(static_cast<uint8_t>(TIFFGetG(*pixel)), a);
        target[2] = Unpremultiply(static_cast<uint8_t>(TIFFGetR(*pixel)), a);
        if (alpha)
          target[3] = a;
      }
    }
  }
  return {std::move(bitmap), {}};
}

}  // namespace

ImageLoadResult DecodeTiff(std::span<const uint8_t> bytes) {
  TiffMemoryFile file(bytes);
  // A null handle means the bytes could not be opened as TIFF, and the file's error explains why.
  if (file.tiff() == nullptr)
    return LoadFailure(file.error());
  const TiffLayout layout = ReadLayout(file.tiff());
  if (auto problem = ImageSizeProblem(layout.width, layout.height))
    return LoadFailure(*problem);
  // The index test comes first, and the RGBA reader takes every layout that neither specialised
  // reader accepts.
  ImageLoadResult result = IsIndexLayout(layout) ? ReadIndexImage(file, layout)
                           : IsRgbLayout(layout) ? ReadRgbImage(file, layout)
                                                 : ReadThroughRgba(file, layout);
  // libtiff carries on past some damage (a colour map cut off by the end of the file is
  // dropped and the picture taken as grey); any error it reported fails the load.
  if (result.bitmap && !file.error().empty())
    return LoadFailure(file.error());
  return result;
}

}  // namespace platform::gfx
