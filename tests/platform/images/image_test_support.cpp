#include "tests/platform/images/image_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/gfx/image_file.h"
#include "platform/gfx/index_rows.h"

namespace image_test {

using platform::gfx::Rgb;

std::span<const uint8_t> AsBytes(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

Bitmap PatternBitmap(int width, int height, int bits_per_pixel) {
  Bitmap bitmap = *Bitmap::Create(width, height, bits_per_pixel);
  for (size_t i = 0; i < bitmap.palette().size(); ++i) {
    bitmap.palette()[i] = {static_cast<uint8_t>(i * 37 + 11), static_cast<uint8_t>(255 - i),
                           static_cast<uint8_t>(i * 101)};
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (bitmap.has_palette()) {
        bitmap.SetIndex(x, y, static_cast<uint32_t>(x * 7 + y * 13) % (1u << bits_per_pixel));
        continue;
      }
      bitmap.SetPixel(
          x, y,
          Rgb(static_cast<uint8_t>(x * 255 / width), static_cast<uint8_t>(y * 255 / height),
              static_cast<uint8_t>((x + y) * 97)));
      if (bits_per_pixel == 32)
        bitmap.Row(y)[static_cast<size_t>(x) * 4 + 3] =
            static_cast<uint8_t>((x * 31 + y * 17) % 256);
    }
  }
  return bitmap;
}

Bitmap DecodeOrFail(const std::string& bytes) {
  auto result = platform::gfx::DecodeImage(AsBytes(bytes));
  EXPECT_TRUE(result.bitmap) << result.error;
  return result.bitmap ? std::move(*result.bitmap) : *Bitmap::Create(1, 1, 24);
}

void ExpectIdentical(const Bitmap& expected, const Bitmap& actual) {
  ASSERT_EQ(expected.width(), actual.width());
  ASSERT_EQ(expected.height(), actual.height());
  ASSERT_EQ(expected.bits_per_pixel(), actual.bits_per_pixel());
  EXPECT_EQ(expected.palette(), actual.palette());
  const size_t used = platform::gfx::PackedRowBytes(expected.width(), expected.bits_per_pixel());
  for (int y = 0; y < expected.height(); ++y) {
    ASSERT_TRUE(
        std::equal(expected.Row(y).begin(), expected.Row(y).begin() + used, actual.Row(y).begin()))
        << "row " << y;
  }
}

void ExpectSameColours(const Bitmap& expected, const Bitmap& actual) {
  ASSERT_EQ(expected.width(), actual.width());
  ASSERT_EQ(expected.height(), actual.height());
  ASSERT_EQ(expected.bits_per_pixel(), actual.bits_per_pixel());
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      ASSERT_EQ(expected.GetPixel(x, y), actual.GetPixel(x, y)) << x << "," << y;
      if (expected.bits_per_pixel() == 32) {
        const size_t alpha = static_cast<size_t>(x) * 4 + 3;
        ASSERT_EQ(expected.Row(y)[alpha], actual.Row(y)[alpha]) << x << "," << y;
      }
    }
  }
}

int LargestColourDifference(const Bitmap& a, const Bitmap& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const auto one = a.GetPixel(x, y);
      const auto other = b.GetPixel(x, y);
      for (int shift : {0, 8, 16})
        largest = std::max(largest, std::abs(static_cast<int>((one >> shift) & 0xFF) -
                                             static_cast<int>((other >> shift) & 0xFF)));
    }
  }
  return largest;
}

std::string IndicesOf(const Bitmap& bitmap) {
  std::string indices;
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x)
      indices.push_back(static_cast<char>(bitmap.GetIndex(x, y)));
  }
  return indices;
}

}  // namespace image_test
