#include "tests/support/test_images.h"

#include <gtest/gtest.h>

#include "platform/gfx/device_context.h"
#include "platform/gfx/image_file.h"

namespace test_support {

platform::gfx::Bitmap SolidBitmap(int width, int height, platform::gfx::ColorRef color,
                                  int bits_per_pixel) {
  platform::gfx::Bitmap bitmap = *platform::gfx::Bitmap::Create(width, height, bits_per_pixel);
  if (bitmap.has_palette()) {
    bitmap.palette()[0] = {platform::gfx::RedOf(color), platform::gfx::GreenOf(color),
                           platform::gfx::BlueOf(color)};
  } else {
    platform::gfx::DeviceContext(bitmap).FillRect({0, 0, width, height}, color);
  }
  return bitmap;
}

void SaveImage(const platform::gfx::Bitmap& bitmap, const std::string& path) {
  std::string error;
  ASSERT_TRUE(platform::gfx::SaveImageFile(bitmap, path, &error)) << path << ": " << error;
}

platform::gfx::Bitmap LoadImage(const std::string& path) {
  platform::gfx::ImageLoadResult loaded = platform::gfx::LoadImageFile(path);
  EXPECT_TRUE(loaded.bitmap.has_value()) << path << ": " << loaded.error;
  if (!loaded.bitmap)
    return *platform::gfx::Bitmap::Create(1, 1, 24);
  return std::move(*loaded.bitmap);
}

}  // namespace test_support
