/*
 * Decodes and encodes PNG through libpng with in-memory I/O. Decoding first runs ReadHeader, which
 * picks the bitmap depth and the libpng transforms, then ReadPixels, which has libpng write rows
 * into the bitmap. Each of these has its own setjmp, and OnPngError stores libpng's message in the
 * PngErrors before jumping back. Encoding passes the bitmap's rows and a palette from
 * PaletteForEncoding to WritePng, which appends the output to a string.
 */
#include "platform/gfx/png_codec.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/gfx/encoder_palette.h"
#include "platform/gfx/index_rows.h"

// libpng reports errors by longjmp. Every function below that calls libpng keeps only
// trivially destructible locals between its setjmp and the libpng calls, so a jump skips no
// destructor; objects that must outlive a failure belong to the caller.

namespace platform::gfx {
namespace {

struct PngErrors {
  std::string message;
};

void OnPngError(png_structp png, png_const_charp message) {
  // The message goes into the reader's or writer's PngErrors before the jump, so the caller can
  // read it once setjmp returns.
  static_cast<PngErrors*>(png_get_error_ptr(png))->message = message;
  png_longjmp(png, 1);
}
void IgnorePngWarning(png_structp, png_const_charp) {}

struct ByteSource {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

void ReadFromSource(png_structp png, png_bytep out, size_t length) {
  auto* source = static_cast<ByteSource*>(png_get_io_ptr(png));
  // at never exceeds the size, so the subtraction cannot wrap; a short read ends decoding through
  // png_error rather than returning partial data.
  if (source->bytes.size() - source->at < length)
    png_error(png, "the file ends early");
  std::memcpy(out, source->bytes.data() + source->at, length);
  source->at += length;
}

// The read side of libpng, destroyed on every path.
class PngReader {
 public:
  PngReader()
      : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors_, OnPngError, IgnorePngWarning)),
        info_(png_ ? png_create_info_struct(png_) : nullptr) {}
  ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  bool ok() const { return info_ != nullptr; }
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }
  PngErrors& errors() { return errors_; }

 private:
  PngErrors errors_;
  png_structp png_;
  png_infop info_;
};

// How the picture's rows land in the bitmap.
struct PngTarget {
  int depth = 0;
  int file_index_bits = 0;  // palette: bits per index in the file; otherwise 0
  bool grey = false;
};

PngTarget ChooseTargetAndTransforms(png_structp png, png_infop info) {
  const int colour_type = png_get_color_type(png, info);
  const int bit_depth = png_get_bit_depth(png, info);
  const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  PngTarget target;
  // Sixteen-bit samples are scaled to 8 bits in every branch, so no bitmap ever receives 16-bit
  // channels.
  if (bit_depth == 16)
    png_set_scale_16(png);
  if (colour_type == PNG_COLOR_TYPE_PALETTE) {
    // Palette files keep their indices: 1-, 4- and 8-bit depths map to the same bitmap depth, and
    // 2-bit maps to 4.
    target.file_index_bits = bit_depth;
    target.depth = BitmapDepthForIndexBits(bit_depth);
  } else if (colour_type == PNG_COLOR_TYPE_GRAY && !transparency) {
    png_set_expand_gray_1_2_4_to_8(png);
    target.depth = 8;
    target.grey = true;
  } else {
    png_set_expand(png);
    if (colour_type == PNG_COLOR_TYPE_GRAY || colour_type == PNG_COLOR_TYPE_GRAY_ALPHA)
      png_set_gray_to_rgb(png);
    // Bitmaps hold colour in blue-green-red order, so libpng is asked to emit BGR or BGRA.
    png_set_bgr(png);
    const bool alpha = transparency || (colour_type & PNG_COLOR_MASK_ALPHA) != 0;
    // A tRNS chunk or an alpha channel gives 32 bpp; for example, an RGB file with tRNS is
    // expanded to RGBA.
    target.depth = alpha ? 32 : 24;
  }
  // Interlace handling lets png_read_image run all the passes. png_read_update_info must follow
  // every transform, so that the row size reported afterwards is that of the transformed rows.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return target;
}

void SetColourTable(png_structp png, png_infop info, const PngTarget& target, Bitmap& bitmap) {
  if (target.grey) {
    bitmap.palette() = GreyRamp(256);
    return;
  }
  png_colorp entries = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &entries, &count);
  bitmap.palette().clear();
  // At most 2^bits entries are kept: a 4-bit file whose PLTE lists 20 colours gets a 16-entry
  // table.
  for (int i = 0; i < count && i < (1 << target.file_index_bits); ++i)
    bitmap.palette().push_back({entries[i].red, entries[i].green, entries[i].blue});
}

// Reads the header and sizes the bitmap; libpng has allocated only small row buffers so far.
bool ReadHeader(PngReader& reader, ByteSource& source, std::optional<Bitmap>& bitmap,
                PngTarget& target) {
  png_structp png = reader.png();
  png_infop info = reader.info();
  if (setjmp(png_jmpbuf(png)))
    return false;
  png_set_read_fn(png, &source, ReadFromSource);
  // libpng's own limits are set to the per-side maximum, so an oversized header fails inside
  // png_read_info with a message.
  png_set_user_limits(png, kMaxDimension, kMaxDimension);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  // Failing here leaves the message empty, which DecodePng takes as its cue to rerun
  // ImageSizeProblem for the text.
  if (ImageSizeProblem(width, height))
    return false;
  target = ChooseTargetAndTransforms(png, info);
  bitmap = Bitmap::Create(static_cast<int>(width), static_cast<int>(height), target.depth);
  if (!bitmap)
    return false;
  const int stored_bits = target.file_index_bits != 0 ? target.file_index_bits : target.depth;
  // Each row pointer receives png_get_rowbytes bytes, so the transformed row must match the packed
  // width: 5 pixels of 2-bit indices need 2 bytes, and 5 RGB pixels need 15.
  if (png_get_rowbytes(png, info) != PackedRowBytes(bitmap->width(), stored_bits))
    png_error(png, "the decoded rows do not have the expected layout");
  if (bitmap->has_palette())
    SetColourTable(png, info, target, *bitmap);
  return true;
}

bool ReadRows(PngReader& reader, png_bytepp rows) {
  if (setjmp(png_jmpbuf(reader.png())))
    return false;
  png_read_image(reader.png(), rows);
  return true;
}

// libpng writes every row it decodes straight into the bitmap, except 2-bit indices, which go
// through a packed copy first since a bitmap has no 2-bit depth.
bool ReadPixels(PngReader& reader, const PngTarget& target, Bitmap& bitmap) {
  const auto height = static_cast<size_t>(bitmap.height());
  // The row-pointer vectors live here, outside ReadRows' setjmp, so a jump skips no destructor.
  std::vector<png_bytep> rows(height);
  if (target.file_index_bits != 2) {
    for (size_t y = 0; y < height; ++y)
      rows[y] = bitmap.Row(static_cast<int>(y)).data();
    return ReadRows(reader, rows.data());
  }
  const size_t packed_stride = PackedRowBytes(bitmap.width(), 2);
  // 2-bit rows are decoded into one packed buffer, then widened row by row into the 4-bit bitmap.
  std::vector<uint8_t> packed(packed_stride * height);
  for (size_t y = 0; y < height; ++y)
    rows[y] = packed.data() + y * packed_stride;
  if (!ReadRows(reader, rows.data()))
    return false;
  for (size_t y = 0; y < height; ++y)
    StoreIndexRow(std::span(rows[y], packed_stride), 2, bitmap, static_cast<int>(y));
  return true;
}

}  // namespace

ImageLoadResult DecodePng(std::span<const uint8_t> bytes) {
  PngReader reader;
  if (!reader.ok())
    return LoadFailure("libpng cannot start");
  ByteSource source{bytes};
  std::optional<Bitmap> bitmap;
  PngTarget target;
  if (!ReadHeader(reader, source, bitmap, target)) {
    if (!reader.errors().message.empty())
      return LoadFailure(reader.errors().message);
    // Reached with an empty message when ReadHeader refused the size or Bitmap::Create gave
    // nothing; the first case gets ImageSizeProblem's wording.
    const auto problem = ImageSizeProblem(png_get_image_width(reader.png(), reader.info()),
                                          png_get_image_height(reader.png(), reader.info()));
    return LoadFailure(problem.value_or("cannot make a bitmap of that size"));
  }
  if (!ReadPixels(reader, target, *bitmap))
    return LoadFailure(reader.errors().message);
  return {std::move(bitmap), {}};
}

namespace {

void AppendToString(png_structp png, png_bytep data, size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}
void FlushNothing(png_structp) {}

// The write side of libpng, destroyed on every path.
class PngWriter {
 public:
  PngWriter()
      : png_(
            png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors_, OnPngError, IgnorePngWarning)),
        info_(png_ ? png_create_info_struct(png_) : nullptr) {}
  ~PngWriter() { png_destroy_write_struct(&png_, &info_); }
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  bool ok() const { return info_ != nullptr; }
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  PngErrors errors_;
  png_structp png_;
  png_infop info_;
};

bool WritePng(PngWriter& writer, const Bitmap& bitmap, const std::vector<png_color>& palette,
              png_bytepp rows, std::string& out) {
  png_structp png = writer.png();
  png_infop info = writer.info();
  if (setjmp(png_jmpbuf(png)))
    return false;
  png_set_write_fn(png, &out, AppendToString, FlushNothing);
  // Palette bitmaps are written as indexed PNG at their own depth; 32 bpp bitmaps are written as
  // RGBA, and others as RGB at 8 bits a sample.
  const int colour_type = bitmap.has_palette()            ? PNG_COLOR_TYPE_PALETTE
                          : bitmap.bits_per_pixel() == 32 ? PNG_COLOR_TYPE_RGB_ALPHA
                                                          : PNG_COLOR_TYPE_RGB;
  const int bit_depth = bitmap.has_palette() ? bitmap.bits_per_pixel() : 8;
  png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.width()),
               static_cast<png_uint_32>(bitmap.height()), bit_depth, colour_type,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (bitmap.has_palette())
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_write_info(png, info);
  // png_set_bgr is set after png_write_info and only for colour, so rows are read in the bitmap's
  // blue-first order.
  if (!bitmap.has_palette())
    png_set_bgr(png);
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

}  // namespace

std::optional<std::string> EncodePng(const Bitmap& bitmap) {
  PngWriter writer;
  if (!writer.ok())
    return std::nullopt;
  // The palette and row pointers are built here, before WritePng's setjmp, so they outlive a jump
  // and are destroyed normally.
  std::vector<png_color> palette;
  if (bitmap.has_palette()) {
    for (const PaletteEntry& entry : PaletteForEncoding(bitmap))
      palette.push_back({entry.red, entry.green, entry.blue});
  }
  // libpng only reads through these pointers.
  std::vector<png_bytep> rows(static_cast<size_t>(bitmap.height()));
  for (int y = 0; y < bitmap.height(); ++y)
    rows[static_cast<size_t>(y)] = const_cast<png_bytep>(bitmap.Row(y).data());
  std::string out;
  if (!WritePng(writer, bitmap, palette, rows.data(), out))
    return std::nullopt;
  return out;
}

}  // namespace platform::gfx
