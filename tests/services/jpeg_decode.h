// Decoding JPEG answers in tests, to check what the service really sent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace services_test {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes per pixel, rows top to bottom
};

// The decoded image, or nothing when the bytes are not a complete JPEG.
std::optional<DecodedImage> DecodeJpeg(const std::string& bytes);

}  // namespace services_test
