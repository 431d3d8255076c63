/*
 * Parses a .bmp file held in memory into a Bitmap. ReadLayout reads the file and info headers into
 * a BmpLayout: size, row direction, depth, compression, channel masks, colour table and pixel
 * offset. It refuses depths, compressions and sizes it cannot handle. DecodeBmp then checks that
 * uncompressed pixel data is all present, creates a bitmap of the depth BitmapDepthFor picks, and
 * fills it through DecodeBmpRle or row by row through ReadUncompressed. Bit-field pixels are
 * unpacked channel by channel, while other uncompressed rows are copied byte for byte because
 * their file layout matches the bitmap's.
 */
#include <algorithm>
#include <bit>

#include "platform/gfx/bmp_codec.h"
#include "platform/gfx/bmp_rle.h"
#include "platform/gfx/index_rows.h"

namespace platform::gfx {
namespace {

// The 14-byte file header holds, at offset 10, where the pixel data starts; the info header begins
// right after it.
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;

enum Compression : uint32_t {
  kRgb = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitFields = 3,
  kAlphaBitFields = 6,
};

// These are little-endian reads; callers must first make sure the bytes at the offset exist.
uint16_t Le16(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
uint32_t Le32(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
         (static_cast<uint32_t>(bytes[at + 2]) << 16) |
         (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

// What the headers say about the picture, all offsets checked against the file's size.
struct BmpLayout {
  int64_t width = 0;
  int64_t height = 0;
  bool top_down = false;
  int bits = 0;
  uint32_t compression = kRgb;
  uint32_t masks[4] = {};  // red, green, blue, alpha
  std::vector<PaletteEntry> palette;
  size_t pixel_offset = 0;
};

// One colour channel of a bit-field pixel, scaled to 0..255.
class Channel {
 public:
  explicit Channel(uint32_t mask)
      : mask_(mask), shift_(mask == 0 ? 0 : std::countr_zero(mask)), max_(mask >> shift_) {}
  bool present() const { return mask_ != 0; }
  uint8_t Of(uint32_t pixel) const {
    if (max_ == 0)
      return 0;
    // This rounds to the nearest of 0..255, so a 5-bit value of 16 gives (16 * 255 + 15) / 31 =
    // 132. The 64-bit product keeps a full 32-bit mask from overflowing.
    return static_cast<uint8_t>((uint64_t{(pixel & mask_) >> shift_} * 255 + max_ / 2) / max_);
  }

 private:
  uint32_t mask_;
  int shift_;
  uint32_t max_;
};

std::optional<std::string> ReadPalette(std::span<const uint8_t> bytes, size_t at, size_t entry_size,
                                       uint32_t colours_used, BmpLayout& layout) {
  const size_t full = size_t{1} << layout.bits;
  // A colours-used count of 0 means the full 2^bits table, and a larger count is cut down to
  // 2^bits.
  const size_t count = colours_used == 0 ? full : std::min<size_t>(colours_used, full);
  // The check divides rather than multiplies, so a huge count cannot overflow it.
  if (at > bytes.size() || (bytes.size() - at) / entry_size < count)
    return "the colour table is cut short";
  for (size_t i = 0; i < count; ++i) {
    const size_t entry = at + i * entry_size;
    // Entries are stored blue, green, red; 4-byte entries have a fourth byte that is skipped.
    layout.palette.push_back({bytes[entry + 2], bytes[entry + 1], bytes[entry]});
  }
  return std::nullopt;
}

std::optional<std::string> ReadLayout(std::span<const uint8_t> bytes, BmpLayout& layout) {
  // The file needs the file header plus the 4-byte size field of the info header.
  if (bytes.size() < kFileHeaderSize + 4)
    return "the file headers are cut short";
  layout.pixel_offset = Le32(bytes, 10);
  const uint32_t header_size = Le32(bytes, kFileHeaderSize);
  const size_t header = kFileHeaderSize;
  // Only the 12-byte core header and headers of 40 bytes or more are understood.
  if (header_size != kCoreHeaderSize && header_size < kInfoHeaderSize)
    return "unknown header size " + std::to_string(header_size);
  // Every header field read below must lie inside the file, and at most the first 56 header bytes
  // are needed for that.
  if (bytes.size() - header < std::min(header_size, kInfoHeaderSize + 16))
    return "the file headers are cut short";

  // The core header holds a 16-bit width and height, which cannot be negative, so its rows are
  // always bottom-up. The depth sits at offset 10, after the planes count, and its colour table
  // has 3-byte entries, always 2^bits of them.
  if (header_size == kCoreHeaderSize) {
    layout.width = Le16(bytes, header + 4);
    layout.height = Le16(bytes, header + 6);
    layout.bits = Le16(bytes, header + 10);
    if (layout.bits != 1 && layout.bits != 4 && layout.bits != 8 && layout.bits != 24)
      return "unsupported depth of " + std::to_string(layout.bits) + " bits";
    if (auto problem = ImageSizeProblem(layout.width, layout.height))
      return problem;
    if (layout.bits <= 8)
      return ReadPalette(bytes, header + header_size, 3, 0, layout);
    return std::nullopt;
  }

  layout.width = static_cast<int32_t>(Le32(bytes, header + 4));
  // A negative height marks top-down rows: -100 gives 100 rows with the first stored row on top.
  const int64_t height = static_cast<int32_t>(Le32(bytes, header + 8));
  layout.top_down = height < 0;
  layout.height = layout.top_down ? -height : height;
  layout.bits = Le16(bytes, header + 14);
  layout.compression = Le32(bytes, header + 16);
  const uint32_t colours_used = Le32(bytes, header + 32);

  const int bits = layout.bits;
  const uint32_t compression = layout.compression;
  // Each compression allows only some depths: RLE8 needs 8 bits, RLE4 needs 4 bits, and bit fields
  // need 16 or 32.
  const bool depth_fits =
      (compression == kRgb &&
       (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
      (compression == kRle8 && bits == 8) || (compression == kRle4 && bits == 4) ||
      ((compression == kBitFields || compression == kAlphaBitFields) && (bits == 16 || bits == 32));
  if (compression != kRgb && compression != kRle8 && compression != kRle4 &&
      compression != kBitFields && compression != kAlphaBitFields) {
    return "unsupported compression " + std::to_string(compression);
  }
  if (!depth_fits) {
    return "a depth of " + std::to_string(bits) + " bits does not go with compression " +
           std::to_string(compression);
  }
  if (auto problem = ImageSizeProblem(layout.width, layout.height))
    return problem;

  size_t after_header = header + header_size;
  if (compression == kBitFields || compression == kAlphaBitFields) {
    // Longer headers hold the masks themselves; the 40-byte one is followed by them.
    const size_t mask_count = compression == kAlphaBitFields ? 4 : 3;
    // A header longer than 40 bytes keeps the masks at its offset 40. One of 56 bytes or more also
    // holds the alpha mask, so four masks are read even for BI_BITFIELDS. After a 40-byte header
    // the masks follow it and push the colour table back by 12 or 16 bytes.
    const size_t masks_at = header_size > kInfoHeaderSize ? header + kInfoHeaderSize : after_header;
    const size_t readable = header_size >= kInfoHeaderSize + 16 ? 4 : mask_count;
    if (masks_at + readable * 4 > bytes.size())
      return "the colour masks are cut short";
    for (size_t i = 0; i < readable; ++i)
      layout.masks[i] = Le32(bytes, masks_at + i * 4);
    if (header_size == kInfoHeaderSize)
      after_header += mask_count * 4;
  } else if (compression == kRgb && bits == 16) {
    // 16-bit BI_RGB has fixed 5-5-5 masks and no alpha, so it is unpacked by the same bit-field
    // path.
    layout.masks[0] = 0x7C00;
    layout.masks[1] = 0x03E0;
    layout.masks[2] = 0x001F;
  }
  // Only depths up to 8 bits carry a colour table, and it sits right after the header and any
  // masks that follow it.
  if (bits <= 8)
    return ReadPalette(bytes, after_header, 4, colours_used, layout);
  return std::nullopt;
}

// Palette depths, 24 bits and 32-bit BI_RGB keep their depth. 16-bit and bit-field pixels become
// 32 bits only when an alpha mask is set, and 24 bits otherwise.
int BitmapDepthFor(const BmpLayout& layout) {
  if (layout.bits <= 8)
    return layout.bits;
  if (layout.bits == 24)
    return 24;
  if (layout.compression == kRgb)
    return layout.bits == 32 ? 32 : 24;
  return layout.masks[3] != 0 ? 32 : 24;
}

// Writers that have no alpha leave its bits zero (the fourth byte of 32-bit BI_RGB, or an alpha
// mask they fill in by habit): a picture whose alpha is zero everywhere is opaque, not invisible.
void MakeOpaqueWhenAlphaUnused(Bitmap& bitmap) {
  // In the first pass, any pixel with nonzero alpha shows that alpha is in use, and the bitmap is
  // left exactly as read.
  for (int y = 0; y < bitmap.height(); ++y) {
    const std::span<uint8_t> row = bitmap.Row(y);
    for (int x = 0; x < bitmap.width(); ++x) {
      if (row[static_cast<size_t>(x) * 4 + 3] != 0)
        return;
    }
  }
  for (int y = 0; y < bitmap.height(); ++y) {
    const std::span<uint8_t> row = bitmap.Row(y);
    for (int x = 0; x < bitmap.width(); ++x)
      row[static_cast<size_t>(x) * 4 + 3] = 0xFF;
  }
}

void StoreBitFieldRow(std::span<const uint8_t> source, const BmpLayout& layout, Bitmap& bitmap,
                      int y) {
  // An absent mask gives a channel that reads 0. Alpha alone is treated differently: without a
  // mask, 32-bit pixels become fully opaque.
  const Channel red(layout.masks[0]);
  const Channel green(layout.masks[1]);
  const Channel blue(layout.masks[2]);
  const Channel alpha(layout.masks[3]);
  const size_t source_bytes = static_cast<size_t>(layout.bits / 8);
  const size_t target_bytes = static_cast<size_t>(bitmap.bits_per_pixel() / 8);
  uint8_t* target = bitmap.Row(y).data();
  for (int x = 0; x < bitmap.width(); ++x, target += target_bytes) {
    const size_t at = static_cast<size_t>(x) * source_bytes;
    // 16-bit pixels are read as two little-endian bytes and 32-bit pixels as four.
    const uint32_t pixel = source_bytes == 2 ? Le16(source, at) : Le32(source, at);
    target[0] = blue.Of(pixel);
    target[1] = green.Of(pixel);
    target[2] = red.Of(pixel);
    if (target_bytes == 4)
      target[3] = alpha.present() ? alpha.Of(pixel) : 0xFF;
  }
}

size_t FileStride(const BmpLayout& layout) {
  // A file row is padded to 4 bytes like a bitmap row, but at the file's own depth. A 16-bit file
  // row is therefore narrower than the 24-bit bitmap row it fills.
  return (static_cast<size_t>(layout.width) * layout.bits + 31) / 32 * 4;
}

// Uncompressed data must be all there before anything is allocated for it.
std::optional<std::string> UncompressedDataProblem(size_t file_size, const BmpLayout& layout) {
  // The last row's padding may be missing; its pixels may not.
  const size_t needed = FileStride(layout) * static_cast<size_t>(layout.height - 1) +
                        PackedRowBytes(static_cast<int>(layout.width), layout.bits);
  // DecodeBmp has already made sure pixel_offset lies inside the file, so this subtraction cannot
  // wrap.
  if (file_size - layout.pixel_offset < needed)
    return "the pixel data is cut short";
  return std::nullopt;
}

void ReadUncompressed(std::span<const uint8_t> bytes, const BmpLayout& layout, Bitmap& bitmap) {
  const size_t height = static_cast<size_t>(layout.height);
  const size_t file_stride = FileStride(layout);
  const size_t row_bytes = PackedRowBytes(static_cast<int>(layout.width), layout.bits);
  // 32-bit BI_RGB rows already match the bitmap's 32-bit layout and are copied. 16-bit rows and
  // bit-field rows are unpacked instead.
  const bool bit_fields = layout.bits == 16 || (layout.bits == 32 && layout.compression != kRgb);
  for (size_t row = 0; row < height; ++row) {
    const auto source = bytes.subspan(layout.pixel_offset + row * file_stride, row_bytes);
    // A bottom-up file stores the bottom row first, so file row 0 of 100 goes to y = 99.
    const int y = static_cast<int>(layout.top_down ? row : height - 1 - row);
    if (bit_fields)
      StoreBitFieldRow(source, layout, bitmap, y);
    else
      std::ranges::copy(source, bitmap.Row(y).begin());
  }
  if (bitmap.bits_per_pixel() == 32)
    MakeOpaqueWhenAlphaUnused(bitmap);
}

}  // namespace

ImageLoadResult DecodeBmp(std::span<const uint8_t> bytes) {
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M')
    return LoadFailure("not a bitmap file");
  BmpLayout layout;
  if (auto problem = ReadLayout(bytes, layout))
    return LoadFailure(*problem);
  // This check comes before the pixel-data size check, so file_size - pixel_offset later stays
  // non-negative.
  if (layout.pixel_offset >= bytes.size())
    return LoadFailure("the pixel data is missing");
  const bool run_length = layout.compression == kRle8 || layout.compression == kRle4;
  if (!run_length) {
    if (auto problem = UncompressedDataProblem(bytes.size(), layout))
      return LoadFailure(*problem);
  }
  // Run-length data may legitimately be far smaller than the picture: the size caps bound it.
  std::optional<Bitmap> bitmap = Bitmap::Create(
      static_cast<int>(layout.width), static_cast<int>(layout.height), BitmapDepthFor(layout));
  if (!bitmap)
    return LoadFailure("cannot make a bitmap of that size");
  if (bitmap->has_palette())
    bitmap->palette() = layout.palette;
  if (run_length) {
    // The run-length decoder writes indices into the zeroed bitmap, reading from the pixel offset
    // to the end of the file.
    if (auto problem = DecodeBmpRle(bytes.subspan(layout.pixel_offset), layout.top_down, *bitmap))
      return LoadFailure(*problem);
  } else {
    ReadUncompressed(bytes, layout, *bitmap);
  }
  return {std::move(bitmap), {}};
}

}  // namespace platform::gfx
