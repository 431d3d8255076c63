/*
 * Builds bitmap file bytes from a BmpFixture: a 14-byte file header, a 12-byte core header or a
 * longer info header, then masks, palette and pixels. Every multi-byte field is written
 * little-endian through Le16 and Le32.
 */
#include "tests/platform/images/bmp_fixture.h"

namespace image_test {

// Low byte first; bits above the lowest 16 are dropped.
std::string Le16(uint32_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

std::string Le32(uint32_t value) {
  return Le16(value & 0xFFFF) + Le16(value >> 16);
}

std::string MakeBmp(const BmpFixture& fixture) {
  std::string header = Le32(fixture.header_size);
  // The core header keeps width and height in 16 bits, so only their low halves are written.
  if (fixture.header_size == 12) {
    header += Le16(static_cast<uint32_t>(fixture.width)) +
              Le16(static_cast<uint32_t>(fixture.height)) + Le16(1) + Le16(fixture.bits);
  } else {
    // After width and height come planes, depth, compression, image size, two zero resolutions,
    // colours used, a zero important count and the tail.
    header += Le32(static_cast<uint32_t>(fixture.width)) +
              Le32(static_cast<uint32_t>(fixture.height)) + Le16(1) + Le16(fixture.bits) +
              Le32(fixture.compression) + Le32(static_cast<uint32_t>(fixture.pixels.size())) +
              Le32(0) + Le32(0) + Le32(fixture.colours_used) + Le32(0) + fixture.header_tail;
  }
  const std::string before_pixels = header + fixture.masks + fixture.palette;
  // A set pixel_offset is written as given, even past the file's end; otherwise it is 14 plus the
  // bytes before the pixels, 54 for a plain 40-byte header.
  const auto offset = static_cast<uint32_t>(fixture.pixel_offset >= 0
                                                ? fixture.pixel_offset
                                                : 14 + static_cast<int64_t>(before_pixels.size()));
  return "BM" + Le32(static_cast<uint32_t>(14 + before_pixels.size() + fixture.pixels.size())) +
         Le32(0) + Le32(offset) + before_pixels + fixture.pixels;
}

}  // namespace image_test
