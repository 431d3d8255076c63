/*
 * Feeds DecodeBmp with files that MakeBmp builds field by field, then checks the decoded indices,
 * colours, palettes and depths. It covers RLE8 and RLE4 escapes, 16-bit 5-5-5 and 5-6-5 scaling,
 * alpha in 32-bit pixels, the core header and short colour tables. It also checks that malformed
 * input is refused with a non-empty error. As the expected strings show, IndicesOf lists rows top
 * first even when the file stores the bottom row first.
 */
#include <gtest/gtest.h>

#include "platform/gfx/bmp_codec.h"
#include "tests/platform/images/bmp_fixture.h"
#include "tests/platform/images/image_test_support.h"

namespace {

using namespace std::string_literals;
using image_test::AsBytes;
using image_test::BmpFixture;
using image_test::IndicesOf;
using image_test::Le16;
using image_test::Le32;
using image_test::MakeBmp;
using platform::gfx::Bitmap;
using platform::gfx::DecodeBmp;
using platform::gfx::PaletteEntry;
using platform::gfx::Rgb;

// Each entry is blue, green, red and a zero byte, all three set to i * 16, so every index is a
// grey and up to 16 entries stay within a byte.
std::string GreyPalette(int entries) {
  std::string palette;
  for (int i = 0; i < entries; ++i)
    palette += std::string(3, static_cast<char>(i * 16)) + '\0';
  return palette;
}

Bitmap Decoded(const BmpFixture& fixture) {
  return image_test::DecodeOrFail(MakeBmp(fixture));
}

// Joins the rows in the order given, top row first, to match IndicesOf.
std::string Rows(std::initializer_list<std::string> rows) {
  std::string all;
  for (const std::string& row : rows)
    all += row;
  return all;
}

TEST(BmpDecoderTest, RunLengthEncodingWithEveryEscape) {
  // Bottom-up 6x4: the first line in the file is the bottom row.
  const std::string rle8 = std::string(
      "\x03\x05"                  // three pixels of 5
      "\x00\x03\x01\x02\x03\x00"  // a literal run of three, padded to an even length
      "\x00\x00"                  // end of line
      "\x00\x02\x02\x01"          // delta: two right, one up
      "\x02\x07"                  // two pixels of 7 at x 2 and 3
      "\x00\x00"                  // end of line
      "\x09\x04"                  // nine pixels of 4, clipped at the row's end
      "\x00\x01",                 // end of bitmap; the rest stays 0
      22);
  // Traced with rows counted from the top: row 3 gets 5 5 5 1 2 3, the delta skips row 2 and
  // leaves it 0, row 1 gets 7 at x 2 and 3, and row 0 takes six of the nine 4s.
  const Bitmap eight = Decoded({.width = 6,
                                .height = 4,
                                .bits = 8,
                                .compression = 1,
                                .colours_used = 8,
                                .palette = GreyPalette(8),
                                .pixels = rle8});
  // The s suffix keeps the zero bytes that would otherwise end a plain literal.
  EXPECT_EQ(IndicesOf(eight),
            Rows({"\4\4\4\4\4\4", "\0\0\7\7\0\0"s, std::string(6, '\0'), "\5\5\5\1\2\3"}));

  const std::string rle4 = std::string(
      "\x05\x12"          // 1 2 1 2 1
      "\x00\x00"          // end of line
      "\x00\x03\x34\x50"  // literal 3 4 5 (two bytes, already even)
      "\x00\x01",
      10);
  // Compression 2 is RLE4: a run byte gives alternating indices from its high and low nibbles, and
  // a literal packs two indices a byte.
  const Bitmap four = Decoded({.width = 5,
                               .height = 2,
                               .bits = 4,
                               .compression = 2,
                               .palette = GreyPalette(16),
                               .pixels = rle4});
  EXPECT_EQ(IndicesOf(four), Rows({"\3\4\5\0\0"s, "\1\2\1\2\1"}));
}

TEST(BmpDecoderTest, RunLengthDataMayEndAfterTheLastLineButNotBefore) {
  // Each line ends with an end-of-line escape and no end-of-bitmap escape follows; this is
  // accepted because both rows are complete.
  const BmpFixture complete{.width = 2,
                            .height = 2,
                            .bits = 8,
                            .compression = 1,
                            .colours_used = 2,
                            .palette = GreyPalette(2),
                            .pixels = std::string("\x02\x01\x00\x00\x02\x00\x00\x00", 8)};
  EXPECT_TRUE(DecodeBmp(AsBytes(MakeBmp(complete))).bitmap);
  BmpFixture cut = complete;
  // Keeping only the first line and its escape leaves the top row undecoded, which is refused with
  // an error that mentions the end.
  cut.pixels.resize(4);
  const auto result = DecodeBmp(AsBytes(MakeBmp(cut)));
  EXPECT_FALSE(result.bitmap);
  EXPECT_NE(result.error.find("end"), std::string::npos) << result.error;
}

TEST(BmpDecoderTest, SixteenBitPixelsScaleTheirFieldsToEightBits) {
  // 5-5-5 by default; 5-6-5 through bit fields, here top-down.
  const Bitmap rgb555 =
      Decoded({.width = 2, .height = 1, .bits = 16, .pixels = Le16(0x7C00) + Le16(0x03FF)});
  EXPECT_EQ(rgb555.bits_per_pixel(), 24);
  EXPECT_EQ(rgb555.GetPixel(0, 0), Rgb(255, 0, 0));
  EXPECT_EQ(rgb555.GetPixel(1, 0), Rgb(0, 255, 255));

  // A negative height makes the first row the top one; each row's single 16-bit pixel is followed
  // by two bytes of padding to a 4-byte boundary.
  const Bitmap rgb565 = Decoded({.width = 1,
                                 .height = -2,
                                 .bits = 16,
                                 .compression = 3,
                                 .masks = Le32(0xF800) + Le32(0x07E0) + Le32(0x001F),
                                 .pixels = Le16(0x07E0) + Le16(0) + Le16(0x8010) + Le16(0)});
  EXPECT_EQ(rgb565.GetPixel(0, 0), Rgb(0, 255, 0));
  // 0x8010 holds 16 of 31 in both red and blue and no green; 16 scaled to eight bits comes out as
  // 132.
  EXPECT_EQ(rgb565.GetPixel(0, 1), Rgb(132, 0, 132));
}

TEST(BmpDecoderTest, AlphaMaskOfALongHeaderGivesThirtyTwoBits) {
  // A 124-byte header: masks for red, green, blue and alpha, then colour space data.
  const std::string masks = Le32(0x00FF0000) + Le32(0x0000FF00) + Le32(0x000000FF);
  // The header tail is 84 bytes: three colour masks, an alpha mask and 68 bytes, which make 124
  // with the first 40.
  const BmpFixture with_alpha{.header_size = 124,
                              .width = 1,
                              .height = 1,
                              .bits = 32,
                              .compression = 3,
                              .header_tail = masks + Le32(0xFF000000) + std::string(68, '\0'),
                              .pixels = Le32(0x80102030)};
  const Bitmap alpha = Decoded(with_alpha);
  ASSERT_EQ(alpha.bits_per_pixel(), 32);
  EXPECT_EQ(alpha.GetPixel(0, 0), Rgb(0x10, 0x20, 0x30));
  // The fourth byte of a 32-bit row pixel holds alpha, here 0x80 from the pixel's top byte.
  EXPECT_EQ(alpha.Row(0)[3], 0x80);

  BmpFixture no_alpha = with_alpha;
  no_alpha.header_tail = masks + Le32(0) + std::string(68, '\0');
  // A zero alpha mask drops the alpha channel, giving 24 bits.
  EXPECT_EQ(Decoded(no_alpha).bits_per_pixel(), 24);
}

TEST(BmpDecoderTest, ThirtyTwoBitRgbIsOpaqueWhenNoPixelHasAlpha) {
  const Bitmap unused =
      Decoded({.width = 2, .height = 1, .bits = 32, .pixels = Le32(0x00102030) + Le32(0x00405060)});
  // Every top byte is zero, so both pixels are made opaque, 0xFF.
  EXPECT_EQ(unused.Row(0)[3], 0xFF);
  EXPECT_EQ(unused.Row(0)[7], 0xFF);
  const Bitmap used =
      Decoded({.width = 2, .height = 1, .bits = 32, .pixels = Le32(0x00102030) + Le32(0x40405060)});
  // Once any pixel has a non-zero top byte, the bytes are kept as alpha, so the first pixel stays
  // 0.
  EXPECT_EQ(used.Row(0)[3], 0x00);
  EXPECT_EQ(used.Row(0)[7], 0x40);
}

TEST(BmpDecoderTest, CoreHeaderShortColourTableAndMissingLastPadding) {
  // Core-header entries are three bytes each, blue, green and red; the 254 zero entries make 256
  // in all, and the single 3-byte row has no padding.
  const Bitmap core =
      Decoded({.header_size = 12,
               .width = 3,
               .height = 1,
               .bits = 8,
               .palette = std::string("\1\2\3\4\5\6", 6) + std::string(254 * 3, '\0'),
               .pixels = std::string("\1\0\1", 3)});
  EXPECT_EQ(core.palette()[1], (PaletteEntry{6, 5, 4}));
  EXPECT_EQ(core.GetPixel(0, 0), Rgb(6, 5, 4));

  // Two colours used; the last row's padding byte is missing from the file.
  const Bitmap short_table = Decoded({.width = 3,
                                      .height = 2,
                                      .bits = 8,
                                      .colours_used = 2,
                                      .palette = GreyPalette(2),
                                      .pixels = std::string("\0\1\0\0\1\1\0", 7)});
  // The table holds only colours_used entries.
  EXPECT_EQ(short_table.palette().size(), 2u);
  // The bottom row, first in the file, is 0 1 0 plus a padding byte; the top row's three bytes end
  // the file.
  EXPECT_EQ(IndicesOf(short_table), std::string("\1\1\0\0\1\0", 6));
}

TEST(BmpDecoderTest, MalformedHeadersAndDataAreRefusedWithAReason) {
  // 24-bit rows of two pixels are 6 bytes padded to 8, so 16 bytes fill the image.
  const BmpFixture good{.width = 2, .height = 2, .bits = 24, .pixels = std::string(16, '\x7F')};
  ASSERT_TRUE(DecodeBmp(AsBytes(MakeBmp(good))).bitmap);
  // Copies the good fixture, applies one change, and builds the file bytes.
  const auto with = [&](auto change) {
    BmpFixture fixture = good;
    change(fixture);
    return MakeBmp(fixture);
  };
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"header size", with([](BmpFixture& f) { f.header_size = 20; })},
      {"jpeg inside", with([](BmpFixture& f) { f.compression = 4; })},
      {"RLE8 at 24 bits", with([](BmpFixture& f) { f.compression = 1; })},
      {"depth", with([](BmpFixture& f) { f.bits = 7; })},
      {"zero width", with([](BmpFixture& f) { f.width = 0; })},
      {"zero height", with([](BmpFixture& f) { f.height = 0; })},
      {"negative width", with([](BmpFixture& f) { f.width = -2; })},
      {"most negative height", with([](BmpFixture& f) { f.height = INT32_MIN; })},
      {"pixels cut", with([](BmpFixture& f) { f.pixels.resize(13); })},
      {"offset past end", with([](BmpFixture& f) { f.pixel_offset = 1000; })},
      {"offset wraps", with([](BmpFixture& f) { f.pixel_offset = 0xFFFFFFFF; })},
      {"colour table cut", with([](BmpFixture& f) {
         // With colours_used 0, an 8-bit file takes a full table, as the core-header test
         // supplies; three entries and no pixels end the file inside it.
         f.bits = 8;
         f.palette = GreyPalette(3);
         f.pixels.clear();
       })},
      {"masks cut", with([](BmpFixture& f) {
         // Compression 3 at 16 bits expects three masks after the 40-byte header, and there are
         // none.
         f.bits = 16;
         f.compression = 3;
         f.pixels.clear();
       })},
      {"file header only", "BM" + Le32(14) + Le32(0) + Le32(14)},
  };
  for (const auto& [what, bytes] : cases) {
    // Names the case in any failure reported inside this iteration.
    SCOPED_TRACE(what);
    const auto result = DecodeBmp(AsBytes(bytes));
    EXPECT_FALSE(result.bitmap);
    EXPECT_FALSE(result.error.empty());
  }
}

}  // namespace
