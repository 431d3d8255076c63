/*
 * Saves pictures with SaveImageFile in a scratch directory and reads them back with LoadImageFile.
 * The tests check that lossless formats return depth, table and pixels unchanged, that short
 * colour tables are padded per format, that JPEG stays close in colour, and that a true-colour GIF
 * goes through the fixed palette.
 */
#include <gtest/gtest.h>

#include "platform/gfx/fixed_palette.h"
#include "platform/gfx/image_file.h"
#include "tests/platform/images/image_test_support.h"
#include "tests/support/test_support.h"

namespace {

using image_test::ExpectIdentical;
using image_test::IndicesOf;
using image_test::LargestColourDifference;
using image_test::PatternBitmap;
using platform::gfx::Bitmap;
using platform::gfx::LoadImageFile;
using platform::gfx::PaletteEntry;
using platform::gfx::SaveImageFile;

class ImageRoundTripTest : public testing::Test {
 protected:
  // Saves under the name and loads the file again.
  Bitmap SaveAndLoad(const Bitmap& picture, const std::string& name) {
    // Returns the loaded picture, or a 1 by 1 24-bit placeholder when saving or loading failed;
    // the EXPECT has already recorded the failure, and the caller's checks carry on instead of
    // crashing.
    const std::string path = dir_ + name;
    std::string error;
    EXPECT_TRUE(SaveImageFile(picture, path, &error)) << error;
    auto loaded = LoadImageFile(path);
    EXPECT_TRUE(loaded.bitmap) << loaded.error;
    return loaded.bitmap ? std::move(*loaded.bitmap) : *Bitmap::Create(1, 1, 24);
  }

  const std::string dir_ = test_support::ScratchDirectory();
};

// 37 pixels wide, so that rows of every depth need padding.
TEST_F(ImageRoundTripTest, LosslessFormatsGiveBackTheSameDepthTableAndPixels) {
  // GIF is tried only at 1, 4 and 8 bits, the palette depths; the other three formats also cover
  // 24 and 32.
  const struct {
    const char* extension;
    int bits;
  } cases[] = {
      {"bmp", 1}, {"bmp", 4},  {"bmp", 8},  {"bmp", 24}, {"bmp", 32}, {"png", 1},
      {"png", 4}, {"png", 8},  {"png", 24}, {"png", 32}, {"tif", 1},  {"tif", 4},
      {"tif", 8}, {"tif", 24}, {"tif", 32}, {"gif", 1},  {"gif", 4},  {"gif", 8},
  };
  for (const auto& [extension, bits] : cases) {
    SCOPED_TRACE(std::string(extension) + " at " + std::to_string(bits) + " bpp");
    const Bitmap picture = PatternBitmap(37, 11, bits);
    ExpectIdentical(picture, SaveAndLoad(picture, "picture." + std::string(extension)));
  }
}

TEST_F(ImageRoundTripTest, GifKeepsAnEditedColourTableAndTheIndices) {
  Bitmap picture = PatternBitmap(20, 9, 8);
  // As a colour replacement does: change table entries, leave the pixels alone.
  picture.palette()[7] = {1, 2, 3};
  picture.palette()[200] = {250, 0, 250};
  const Bitmap loaded = SaveAndLoad(picture, "edited.gif");
  EXPECT_EQ(loaded.palette(), picture.palette());
  EXPECT_EQ(IndicesOf(loaded), IndicesOf(picture));
}

TEST_F(ImageRoundTripTest, ShortColourTablesArePaddedWithBlackWhereTheFormatNeedsIt) {
  // Row 0 uses indices 0, 1, 2 repeating, pixel (0, 1) uses 5 and every other pixel uses 2; the
  // table is then cut to 3 entries.
  Bitmap picture = PatternBitmap(8, 4, 4);
  for (int x = 0; x < 8; ++x)
    picture.SetIndex(x, 0, static_cast<uint32_t>(x % 3));
  picture.SetIndex(0, 1, 5);  // an index past the end of the cut table reads as black
  for (int y = 1; y < 4; ++y) {
    for (int x = y == 1 ? 1 : 0; x < 8; ++x)
      picture.SetIndex(x, y, 2);
  }
  picture.palette().resize(3);
  // resize adds zeroed entries. PNG and BMP are expected to grow the table only up to the highest
  // index used, 5, which gives 6 entries; GIF and TIFF grow it to the full 2^4 = 16 of a 4-bit
  // picture.
  std::vector<PaletteEntry> padded_to_index_5 = picture.palette();
  padded_to_index_5.resize(6);
  std::vector<PaletteEntry> padded_to_16 = picture.palette();
  padded_to_16.resize(16);
  const struct {
    const char* name;
    const std::vector<PaletteEntry>& table;
  } cases[] = {
      {"short.gif", padded_to_16},
      {"short.tif", padded_to_16},
      {"short.png", padded_to_index_5},
      {"short.bmp", padded_to_index_5},
  };
  for (const auto& [name, table] : cases) {
    SCOPED_TRACE(name);
    const Bitmap loaded = SaveAndLoad(picture, name);
    EXPECT_EQ(loaded.palette(), table);
    EXPECT_EQ(IndicesOf(loaded), IndicesOf(picture));
  }
}

TEST_F(ImageRoundTripTest, JpegComesBackAsColourCloseToTheOriginal) {
  for (const int bits : {8, 24, 32}) {
    SCOPED_TRACE(bits);
    // Smooth content: JPEG at quality 75 keeps it within a few levels.
    Bitmap picture = *Bitmap::Create(64, 48, bits);
    // The loop runs over whatever table the picture has: entry i becomes (i, 255 - i, 128), and
    // index x*2 + y stays below 256, at most 63*2 + 47 = 173.
    for (size_t i = 0; i < picture.palette().size(); ++i) {
      const auto level = static_cast<uint8_t>(i);
      picture.palette()[i] = {level, static_cast<uint8_t>(255 - i), 128};
    }
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        if (picture.has_palette())
          picture.SetIndex(x, y, static_cast<uint32_t>(x * 2 + y));
        else
          picture.SetPixel(
              x, y,
              platform::gfx::Rgb(static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y * 4), 90));
      }
    }
    const Bitmap loaded = SaveAndLoad(picture, "picture.jpg");
    EXPECT_EQ(loaded.bits_per_pixel(), 24);
    // Whatever the source depth, the result is 24-bit, and no channel may differ from the original
    // by more than 24.
    EXPECT_LE(LargestColourDifference(picture, loaded), 24);
  }
}

TEST_F(ImageRoundTripTest, TrueColourGifUsesTheFixedPalette) {
  const Bitmap picture = PatternBitmap(30, 10, 24);
  const Bitmap loaded = SaveAndLoad(picture, "true_colour.gif");
  EXPECT_EQ(loaded.bits_per_pixel(), 8);
  EXPECT_EQ(loaded.palette(), platform::gfx::FixedPalette());
  // The saved GIF must equal, pixel for pixel, what ReduceToFixedPalette gives for the same
  // picture.
  ExpectIdentical(platform::gfx::ReduceToFixedPalette(picture), loaded);
}

}  // namespace
