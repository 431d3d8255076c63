/*
 * Checks SniffImageFormat, which names a format from the leading bytes, and EncoderForPath, which
 * picks an encoder from a path's extension. Each test runs a table of inputs against the expected
 * format or none.
 */
#include "platform/gfx/image_format.h"

#include <gtest/gtest.h>

#include "tests/platform/images/image_test_support.h"

namespace {

using image_test::AsBytes;
using platform::gfx::EncoderForPath;
using platform::gfx::ImageFormat;
using platform::gfx::SniffImageFormat;

TEST(ImageFormatTest, SniffsTheFormatFromTheFirstBytesOnly) {
  const struct {
    std::string bytes;
    std::optional<ImageFormat> format;
  } cases[] = {
      {"BM\x36\0\0\0", ImageFormat::kBmp},
      {"\xFF\xD8\xFF\xE0", ImageFormat::kJpeg},
      {"GIF87a", ImageFormat::kGif},
      {"GIF89a...", ImageFormat::kGif},
      {std::string("II*\0\x08", 5), ImageFormat::kTiff},
      {std::string("MM\0*", 4), ImageFormat::kTiff},
      {std::string("II+\0", 4), ImageFormat::kTiff},
      {"\x89PNG\r\n\x1A\n", ImageFormat::kPng},
      {"", std::nullopt},
      {"B", std::nullopt},
      {"GIF88a", std::nullopt},
      {"\x89PNG\r\n", std::nullopt},  // cut inside the signature
      {"<html>", std::nullopt},
  };
  // The cases include inputs too short to hold a whole signature and a near-miss GIF version, and
  // each of these must give no format.
  for (const auto& [bytes, format] : cases) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(SniffImageFormat(AsBytes(bytes)), format);
  }
}

// Only the text after the last dot of the last path component counts, compared without case. Both
// slash and backslash separate components, and an empty extension or a near match such as jpeg2
// gives no encoder.
TEST(ImageFormatTest, EncoderTablePicksTheFormatByExtensionIgnoringCase) {
  const struct {
    const char* path;
    std::optional<ImageFormat> format;
  } cases[] = {
      {"a.BMP", ImageFormat::kBmp},
      {"a.dib", ImageFormat::kBmp},
      {"a.rle", ImageFormat::kBmp},
      {"a.jpg", ImageFormat::kJpeg},
      {"a.JPEG", ImageFormat::kJpeg},
      {"a.Jpe", ImageFormat::kJpeg},
      {"a.jfif", ImageFormat::kJpeg},
      {"a.gif", ImageFormat::kGif},
      {"a.tif", ImageFormat::kTiff},
      {"a.TIFF", ImageFormat::kTiff},
      {"a.png", ImageFormat::kPng},
      {"C:\\Maps\\tile.2.Png", ImageFormat::kPng},
      {"/tmp/a.png.bmp", ImageFormat::kBmp},  // only the last extension counts
      {"a.xyz", std::nullopt},
      {"a.jpeg2", std::nullopt},
      {"noextension", std::nullopt},
      {"a.", std::nullopt},
      {"maps.png/tile", std::nullopt},  // a dot in a directory name is no extension
      {"C:\\maps.gif\\tile", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [path, format] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(EncoderForPath(path), format);
  }
}

}  // namespace
