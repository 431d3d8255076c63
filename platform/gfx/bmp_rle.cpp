/*
 * Decodes run-length pixel data by reading two-byte commands and passing colour indices to an
 * RleCursor. The cursor tracks the column and a row counted in file order, and maps that row onto
 * the bitmap's top-down rows. A nonzero first byte repeats its second byte as pixels. A zero first
 * byte starts an escape: end of line, end of bitmap, a delta move, or a literal run.
 */
#include "platform/gfx/bmp_rle.h"

#include <algorithm>

namespace platform::gfx {
namespace {

enum Escape : uint8_t { kEndOfLine = 0, kEndOfBitmap = 1, kDelta = 2 };

// Where the next decoded pixel goes; rows count from the first row stored in the file.
class RleCursor {
 public:
  RleCursor(Bitmap& bitmap, bool top_down) : bitmap_(bitmap), top_down_(top_down) {}

  // Pixels past the right edge or the last row are dropped, but the column still advances. A long
  // run is therefore clipped at the edge, not wrapped onto the next row.
  void Put(uint32_t index) {
    if (x_ < bitmap_.width() && row_ < bitmap_.height())
      bitmap_.SetIndex(static_cast<int>(x_), TargetRow(), index);
    ++x_;
  }
  void NextLine() {
    x_ = 0;
    ++row_;
  }
  // A delta moves dx columns right and dy rows on in file order, leaving the skipped pixels at
  // index 0.
  void Move(uint8_t dx, uint8_t dy) {
    x_ += dx;
    row_ += dy;
  }
  bool PastLastRow() const { return row_ >= bitmap_.height(); }

 private:
  int TargetRow() const {
    // Bottom-up data starts with the bitmap's last row.
    return top_down_ ? static_cast<int>(row_) : bitmap_.height() - 1 - static_cast<int>(row_);
  }

  Bitmap& bitmap_;
  const bool top_down_;
  int64_t x_ = 0;
  int64_t row_ = 0;
};

}  // namespace

std::optional<std::string> DecodeBmpRle(std::span<const uint8_t> data, bool top_down,
                                        Bitmap& bitmap) {
  const bool four_bit = bitmap.bits_per_pixel() == 4;
  const auto nibble_or_byte = [four_bit](uint8_t byte, size_t i) -> uint32_t {
    if (!four_bit)
      return byte;
    // In RLE4 a run alternates the byte's two nibbles, high first: count 5 with value 0x12 gives
    // 1, 2, 1, 2, 1.
    return i % 2 == 0 ? byte >> 4 : byte & 0x0F;
  };
  RleCursor cursor(bitmap, top_down);
  size_t at = 0;
  // Decoding stops once the rows run out, even without an end-of-bitmap escape. at never passes
  // data.size(), so the size checks cannot wrap.
  while (!cursor.PastLastRow()) {
    if (data.size() - at < 2)
      return "the run-length data ends before the end-of-bitmap mark";
    const uint8_t count = data[at];
    const uint8_t value = data[at + 1];
    at += 2;
    if (count > 0) {
      for (size_t i = 0; i < count; ++i)
        cursor.Put(nibble_or_byte(value, i));
      continue;
    }
    if (value == kEndOfLine) {
      cursor.NextLine();
    } else if (value == kEndOfBitmap) {
      return std::nullopt;
    } else if (value == kDelta) {
      if (data.size() - at < 2)
        return "the run-length data ends inside a delta escape";
      cursor.Move(data[at], data[at + 1]);
      at += 2;
    } else {
      // A literal run of `value` pixels, its bytes padded to an even count.
      const size_t bytes = four_bit ? (value + 1u) / 2 : value;
      // Literal runs are padded to an even byte count: 5 RLE4 pixels take 3 bytes plus one pad
      // byte, 4 in all.
      const size_t padded = bytes + bytes % 2;
      if (data.size() - at < bytes)
        return "the run-length data ends inside a literal run";
      for (size_t i = 0; i < value; ++i)
        cursor.Put(nibble_or_byte(data[at + (four_bit ? i / 2 : i)], i));
      // A missing final pad byte is accepted: at stops at the end of the data.
      at += std::min(padded, data.size() - at);
    }
  }
  return std::nullopt;
}

}  // namespace platform::gfx
