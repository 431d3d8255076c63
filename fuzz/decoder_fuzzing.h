// The checks every decoder fuzz target makes on one input: the decoder returns either a bitmap
// or a reason, and a small decoded picture written again in the same lossless format reads back
// with the same colours.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/image_file.h"

namespace fuzzing {

using platform::gfx::Bitmap;

inline bool SameColours(const Bitmap& a, const Bitmap& b) {
  if (a.width() != b.width() || a.height() != b.height() ||
      a.bits_per_pixel() != b.bits_per_pixel()) {
    return false;
  }
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.GetPixel(x, y) != b.GetPixel(x, y))
        return false;
    }
    if (a.bits_per_pixel() == 32 && !std::equal(a.Row(y).begin(), a.Row(y).end(), b.Row(y).begin()))
      return false;
  }
  return true;
}

template <typename Decode>
int FuzzDecoder(const uint8_t* data, size_t size, Decode decode,
                std::optional<platform::gfx::ImageFormat> lossless) {
  const platform::gfx::ImageLoadResult result = decode(std::span(data, size));
  if (result.bitmap.has_value() == !result.error.empty())
    std::abort();  // exactly one of picture and reason
  if (!result.bitmap || !lossless)
    return 0;
  const Bitmap& picture = *result.bitmap;
  if (static_cast<int64_t>(picture.width()) * picture.height() > 256 * 256)
    return 0;  // keeps each run fast
  const auto encoded = platform::gfx::EncodeImage(picture, *lossless);
  if (!encoded)
    std::abort();
  const auto again = platform::gfx::DecodeImage(
      std::span(reinterpret_cast<const uint8_t*>(encoded->data()), encoded->size()));
  if (!again.bitmap || !SameColours(picture, *again.bitmap))
    std::abort();
  return 0;
}

}  // namespace fuzzing
