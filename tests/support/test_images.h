// Small images for tests, written through the platform's encoders.
#pragma once

#include <string>

#include "platform/gfx/bitmap.h"

namespace test_support {

// A bitmap of one colour.
platform::gfx::Bitmap SolidBitmap(int width, int height, platform::gfx::ColorRef color,
                                  int bits_per_pixel = 24);

// Saves a bitmap in the format of the path's extension; fails the test when it cannot.
void SaveImage(const platform::gfx::Bitmap& bitmap, const std::string& path);

// Loads an image file; fails the test when it cannot.
platform::gfx::Bitmap LoadImage(const std::string& path);

}  // namespace test_support
