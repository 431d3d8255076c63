// Decoding the variants of each format that our own encoders never write.
#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>

#include "platform/gfx/image_file.h"
#include "tests/platform/images/image_fixtures.h"
#include "tests/platform/images/image_test_support.h"

namespace {

using image_test::DecodeOrFail;
using image_test::IndicesOf;
using platform::gfx::Bitmap;
using platform::gfx::PaletteEntry;
using platform::gfx::Rgb;

std::vector<PaletteEntry> GreyRamp() {
  return platform::gfx::GreyRamp(256);
}

const std::vector<PaletteEntry> kFourColours = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};

TEST(PngVariantsTest, TwoBitPaletteBecomesFourBitsWithTheSameIndices) {
  // Indices 0 1 2 3 3 2 in each row, two bits each.
  const std::string row = "\x1B\xE0";
  for (const bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced);
    const Bitmap picture = DecodeOrFail(image_test::MakePng({.width = 6,
                                                             .height = 3,
                                                             .colour_type = PNG_COLOR_TYPE_PALETTE,
                                                             .bit_depth = 2,
                                                             .interlaced = interlaced,
                                                             .rows = {row, row, row},
                                                             .palette = kFourColours}));
    EXPECT_EQ(picture.bits_per_pixel(), 4);
    EXPECT_EQ(picture.palette(), kFourColours);
    EXPECT_EQ(IndicesOf(picture), std::string("\0\1\2\3\3\2\0\1\2\3\3\2\0\1\2\3\3\2", 18));
  }
}

TEST(PngVariantsTest, PaletteWithTransparencyStaysAPalettePicture) {
  const Bitmap picture =
      DecodeOrFail(image_test::MakePng({.width = 2,
                                        .height = 1,
                                        .colour_type = PNG_COLOR_TYPE_PALETTE,
                                        .bit_depth = 8,
                                        .rows = {std::string("\3\1", 2)},
                                        .palette = kFourColours,
                                        .palette_alpha = std::string("\0\xFF", 2)}));
  EXPECT_EQ(picture.bits_per_pixel(), 8);
  EXPECT_EQ(IndicesOf(picture), std::string("\3\1", 2));
}

TEST(PngVariantsTest, GreyBecomesEightBitsWithAGreyTable) {
  const struct {
    int bit_depth;
    std::string row;
    std::string levels;
  } cases[] = {
      {1, "\xA0", std::string("\xFF\0\xFF\0", 4)},
      {4, "\x0F\x80", std::string("\0\xFF\x88\0", 4)},
      {8, std::string("\x00\x7F\xFF\x01", 4), std::string("\0\x7F\xFF\x01", 4)},
      {16, std::string("\x12\x34\xFF\xFF\0\0\x80\x00", 8), std::string("\x12\xFF\0\x80", 4)},
  };
  for (const auto& [bit_depth, row, levels] : cases) {
    SCOPED_TRACE(bit_depth);
    const Bitmap picture = DecodeOrFail(image_test::MakePng({.width = 4,
                                                             .height = 1,
                                                             .colour_type = PNG_COLOR_TYPE_GRAY,
                                                             .bit_depth = bit_depth,
                                                             .rows = {row}}));
    EXPECT_EQ(picture.bits_per_pixel(), 8);
    EXPECT_EQ(picture.palette(), GreyRamp());
    EXPECT_EQ(IndicesOf(picture), levels);
  }
}

TEST(PngVariantsTest, AlphaOrTransparencyChunkGivesThirtyTwoBits) {
  const Bitmap grey_alpha =
      DecodeOrFail(image_test::MakePng({.width = 2,
                                        .height = 1,
                                        .colour_type = PNG_COLOR_TYPE_GRAY_ALPHA,
                                        .rows = {std::string("\x40\x80\xC0\xFF", 4)}}));
  ASSERT_EQ(grey_alpha.bits_per_pixel(), 32);
  EXPECT_EQ(grey_alpha.GetPixel(0, 0), Rgb(0x40, 0x40, 0x40));
  EXPECT_EQ(grey_alpha.Row(0)[3], 0x80);

  const Bitmap keyed_grey = DecodeOrFail(image_test::MakePng({.width = 2,
                                                              .height = 1,
                                                              .colour_type = PNG_COLOR_TYPE_GRAY,
                                                              .rows = {std::string("\x10\x20", 2)},
                                                              .transparent_grey = 0x20}));
  ASSERT_EQ(keyed_grey.bits_per_pixel(), 32);
  EXPECT_EQ(keyed_grey.Row(0)[3], 0xFF);
  EXPECT_EQ(keyed_grey.Row(0)[7], 0x00);

  const Bitmap rgb16 = DecodeOrFail(
      image_test::MakePng({.width = 1,
                           .height = 1,
                           .colour_type = PNG_COLOR_TYPE_RGB_ALPHA,
                           .bit_depth = 16,
                           .interlaced = true,
                           .rows = {std::string("\xFF\xFF\x80\x00\x00\x00\x40\x00", 8)}}));
  ASSERT_EQ(rgb16.bits_per_pixel(), 32);
  EXPECT_EQ(rgb16.GetPixel(0, 0), Rgb(0xFF, 0x80, 0x00));
  EXPECT_EQ(rgb16.Row(0)[3], 0x40);
}

TEST(TiffVariantsTest, GreyAndBilevelBecomePalettePictures) {
  const Bitmap white_is_zero =
      DecodeOrFail(image_test::MakeTiff({.width = 4,
                                         .height = 1,
                                         .bits = 1,
                                         .photometric = PHOTOMETRIC_MINISWHITE,
                                         .pixels = "\x50"}));
  EXPECT_EQ(white_is_zero.bits_per_pixel(), 1);
  EXPECT_EQ(white_is_zero.palette(), (std::vector<PaletteEntry>{{255, 255, 255}, {0, 0, 0}}));
  EXPECT_EQ(IndicesOf(white_is_zero), std::string("\0\1\0\1", 4));

  const Bitmap grey = DecodeOrFail(image_test::MakeTiff({.width = 3,
                                                         .height = 1,
                                                         .bits = 8,
                                                         .photometric = PHOTOMETRIC_MINISBLACK,
                                                         .pixels = std::string("\0\x80\xFF", 3)}));
  EXPECT_EQ(grey.bits_per_pixel(), 8);
  EXPECT_EQ(grey.palette(), GreyRamp());
  EXPECT_EQ(IndicesOf(grey), std::string("\0\x80\xFF", 3));
}

TEST(TiffVariantsTest, TwoBitPaletteWithAnEightBitColourMap) {
  // Old writers put 8-bit values in the 16-bit colour map; they are taken as they are.
  const Bitmap picture =
      DecodeOrFail(image_test::MakeTiff({.width = 4,
                                         .height = 2,
                                         .bits = 2,
                                         .photometric = PHOTOMETRIC_PALETTE,
                                         .colour_map = {255, 0, 0, 9, 0, 255, 0, 9, 0, 0, 255, 9},
                                         .pixels = "\x1B\xE4"}));
  EXPECT_EQ(picture.bits_per_pixel(), 4);
  EXPECT_EQ(picture.palette(), kFourColours);
  EXPECT_EQ(IndicesOf(picture), std::string("\0\1\2\3\3\2\1\0", 8));
}

TEST(TiffVariantsTest, TilesAndAssociatedAlphaGoThroughTheGeneralReader) {
  // 20x18 RGBA in 16x16 tiles, alpha premultiplied: comes out straight.
  std::string pixels;
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 20; ++x) {
      const int alpha = (x * 13 + y) % 2 == 0 ? 255 : 128;
      for (const int colour : {x * 12, y * 14, 200})
        pixels.push_back(static_cast<char>(colour * alpha / 255));
      pixels.push_back(static_cast<char>(alpha));
    }
  }
  const Bitmap picture =
      DecodeOrFail(image_test::MakeTiff({.width = 20,
                                         .height = 18,
                                         .samples = 4,
                                         .photometric = PHOTOMETRIC_RGB,
                                         .extra_samples = {EXTRASAMPLE_ASSOCALPHA},
                                         .tiled = true,
                                         .pixels = pixels}));
  ASSERT_EQ(picture.bits_per_pixel(), 32);
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 20; ++x) {
      const uint8_t* pixel = picture.Row(y).data() + x * 4;
      EXPECT_NEAR(pixel[2], x * 12, 2) << x << "," << y;
      EXPECT_NEAR(pixel[1], y * 14, 2) << x << "," << y;
      EXPECT_NEAR(pixel[0], 200, 2) << x << "," << y;
      EXPECT_EQ(pixel[3], (x * 13 + y) % 2 == 0 ? 255 : 128);
    }
  }
}

TEST(TiffVariantsTest, TiledRgbWithoutAlphaBecomesTwentyFourBits) {
  std::string pixels;
  for (int i = 0; i < 17 * 3; ++i) {
    for (const int colour : {i, 255 - i, i * 3})
      pixels.push_back(static_cast<char>(colour));
  }
  const Bitmap picture = DecodeOrFail(image_test::MakeTiff({.width = 17,
                                                            .height = 3,
                                                            .samples = 3,
                                                            .photometric = PHOTOMETRIC_RGB,
                                                            .tiled = true,
                                                            .pixels = pixels}));
  ASSERT_EQ(picture.bits_per_pixel(), 24);
  EXPECT_EQ(picture.GetPixel(16, 2), Rgb(50, 205, 150));
}

TEST(GifVariantsTest, InterlacedFrameInsideTheScreenOverTheBackground) {
  std::string indices;
  for (int i = 0; i < 3 * 10; ++i)
    indices.push_back(static_cast<char>(i % 4));
  const Bitmap picture = DecodeOrFail(image_test::MakeGif({.screen_width = 6,
                                                           .screen_height = 12,
                                                           .background = 3,
                                                           .global_table = kFourColours,
                                                           .left = 2,
                                                           .top = 1,
                                                           .width = 3,
                                                           .height = 10,
                                                           .interlaced = true,
                                                           .indices = indices}));
  EXPECT_EQ(picture.width(), 6);
  EXPECT_EQ(picture.height(), 12);
  EXPECT_EQ(picture.bits_per_pixel(), 4);
  EXPECT_EQ(picture.palette(), kFourColours);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 6; ++x) {
      const bool in_frame = x >= 2 && x < 5 && y >= 1 && y < 11;
      const uint32_t expected = in_frame ? static_cast<uint32_t>(((y - 1) * 3 + (x - 2)) % 4) : 3u;
      EXPECT_EQ(picture.GetIndex(x, y), expected) << x << "," << y;
    }
  }
}

TEST(GifVariantsTest, LocalTableWinsAndNoTableMeansAGreyRamp) {
  const std::vector<PaletteEntry> two = {{1, 2, 3}, {4, 5, 6}};
  const Bitmap local = DecodeOrFail(image_test::MakeGif({.screen_width = 2,
                                                         .screen_height = 1,
                                                         .global_table = kFourColours,
                                                         .local_table = two,
                                                         .width = 2,
                                                         .height = 1,
                                                         .indices = std::string("\1\0", 2)}));
  EXPECT_EQ(local.bits_per_pixel(), 1);
  EXPECT_EQ(local.palette(), two);
  // giflib writes no file without a table, so take the global table out of one afterwards.
  std::string no_table = image_test::MakeGif({.screen_width = 2,
                                              .screen_height = 1,
                                              .global_table = GreyRamp(),
                                              .width = 2,
                                              .height = 1,
                                              .indices = "\x10\x20"});
  constexpr size_t kScreenFlags = 10;
  no_table[kScreenFlags] = static_cast<char>(no_table[kScreenFlags] & 0x7F);
  no_table.erase(13, 256 * 3);
  const Bitmap none = DecodeOrFail(no_table);
  EXPECT_EQ(none.bits_per_pixel(), 8);
  EXPECT_EQ(none.palette(), GreyRamp());
  EXPECT_EQ(IndicesOf(none), "\x10\x20");
}

TEST(JpegVariantsTest, GreyBecomesEightBitsAndProgressiveDecodes) {
  const Bitmap grey = DecodeOrFail(image_test::MakeJpeg(40, 30, 1, false));
  EXPECT_EQ(grey.bits_per_pixel(), 8);
  EXPECT_EQ(grey.palette(), GreyRamp());
  EXPECT_NEAR(grey.GetIndex(10, 5), (10 * 4 + 5 * 2) % 256, 6);

  const Bitmap progressive = DecodeOrFail(image_test::MakeJpeg(40, 30, 3, true));
  EXPECT_EQ(progressive.bits_per_pixel(), 24);
  EXPECT_NEAR(platform::gfx::RedOf(progressive.GetPixel(10, 5)), 50, 8);
}

}  // namespace
