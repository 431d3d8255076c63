// Hand-made bitmap files for the tests, header field by header field.
#pragma once

#include <cstdint>
#include <string>

namespace image_test {

struct BmpFixture {
  uint32_t header_size = 40;  // 12 makes the old core header
  int32_t width = 0;
  int32_t height = 0;  // negative: top-down
  uint16_t bits = 24;
  uint32_t compression = 0;
  uint32_t colours_used = 0;
  std::string header_tail{};  // what longer headers hold past the first 40 bytes
  std::string masks{};        // bit-field masks after a 40-byte header
  std::string palette{};      // 4 bytes an entry (3 for the core header)
  std::string pixels{};
  int64_t pixel_offset = -1;  // -1: right after the palette
};

std::string MakeBmp(const BmpFixture& fixture);

// Little-endian bytes of a value.
std::string Le16(uint32_t value);
std::string Le32(uint32_t value);

}  // namespace image_test
