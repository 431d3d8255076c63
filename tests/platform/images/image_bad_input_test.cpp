// Truncated, damaged, empty and oversized input: every decoder fails with a reason, never
// crashes, and never allocates for a size it refuses.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <random>

#include "platform/gfx/image_file.h"
#include "tests/platform/images/bmp_fixture.h"
#include "tests/platform/images/image_test_support.h"
#include "tests/support/test_support.h"

namespace {

using image_test::AsBytes;
using image_test::Le16;
using image_test::Le32;
using platform::gfx::Bitmap;
using platform::gfx::DecodeImage;
using platform::gfx::EncodeImage;
using platform::gfx::ImageFormat;

// A picture of noise, so that no format compresses it much and every cut lands in pixel data.
Bitmap Noise(int bits) {
  // PatternBitmap sets the size, depth and any table, and then every pixel byte is overwritten.
  // The fixed seed makes the noise, and so each sample file, the same on every run.
  Bitmap picture = image_test::PatternBitmap(64, 64, bits);
  std::mt19937 random(7);
  for (int y = 0; y < picture.height(); ++y) {
    for (uint8_t& byte : picture.Row(y))
      byte = static_cast<uint8_t>(random());
  }
  return picture;
}

struct Sample {
  ImageFormat format;
  std::string bytes;
};

// Gives up to ten samples, one per format and depth; a pair that EncodeImage refuses is skipped
// rather than failing here.
std::vector<Sample> SampleFiles() {
  std::vector<Sample> samples;
  for (const ImageFormat format : {ImageFormat::kBmp, ImageFormat::kJpeg, ImageFormat::kGif,
                                   ImageFormat::kTiff, ImageFormat::kPng}) {
    for (const int bits : {8, 24}) {
      if (auto bytes = EncodeImage(Noise(bits), format))
        samples.push_back({format, std::move(*bytes)});
    }
  }
  return samples;
}

TEST(ImageBadInputTest, EmptyInputIsRefusedAsEmpty) {
  // An empty span is refused with a reason that calls it empty, and a zero-byte file read through
  // LoadImageFile gets the same answer.
  const auto decoded = DecodeImage({});
  EXPECT_FALSE(decoded.bitmap);
  EXPECT_NE(decoded.error.find("empty"), std::string::npos) << decoded.error;

  const std::string path = test_support::ScratchDirectory() + "empty.png";
  test_support::WriteFile(path, "");
  const auto loaded = platform::gfx::LoadImageFile(path);
  EXPECT_FALSE(loaded.bitmap);
  EXPECT_NE(loaded.error.find("empty"), std::string::npos) << loaded.error;
}

TEST(ImageBadInputTest, MissingFilesDirectoriesAndUnknownContentAreRefused) {
  const std::string dir = test_support::ScratchDirectory();
  test_support::WriteFile(dir + "text.png", "just some text, not a picture");
  // A missing file, the scratch directory itself and a text file with a picture's extension; each
  // reason must contain the path it was given.
  for (const std::string& path : {dir + "missing.png", dir, dir + "text.png"}) {
    SCOPED_TRACE(path);
    const auto loaded = platform::gfx::LoadImageFile(path);
    EXPECT_FALSE(loaded.bitmap);
    EXPECT_NE(loaded.error.find(path), std::string::npos) << loaded.error;
  }
}

TEST(ImageBadInputTest, EveryDecoderRefusesATruncatedFile) {
  for (const auto& [format, bytes] : SampleFiles()) {
    // The whole file must decode first, so a failure after cutting can only come from the cut.
    ASSERT_TRUE(DecodeImage(AsBytes(bytes)).bitmap) << FormatName(format);
    // Cuts inside the signature, inside the headers and deep in the pixel data; for a 3000-byte
    // file the last two cuts are 1500 and 2700.
    for (const size_t length :
         {size_t{1}, size_t{10}, size_t{40}, bytes.size() / 2, bytes.size() * 9 / 10}) {
      SCOPED_TRACE(std::string(FormatName(format)) + " cut to " + std::to_string(length) + " of " +
                   std::to_string(bytes.size()));
      const auto result = DecodeImage(AsBytes(bytes.substr(0, length)));
      EXPECT_FALSE(result.bitmap);
      EXPECT_FALSE(result.error.empty());
    }
  }
}

// Random damage may still decode (to a different picture); what counts is a clean answer.
TEST(ImageBadInputTest, EveryDecoderSurvivesDamagedData) {
  std::mt19937 random(12345);
  for (const auto& [format, original] : SampleFiles()) {
    SCOPED_TRACE(FormatName(format));
    for (int round = 0; round < 150; ++round) {
      std::string damaged = original;
      // One to eight bytes change per round, and the fixed seed keeps the damage the same from run
      // to run.
      const int changes = 1 + static_cast<int>(random() % 8);
      for (int i = 0; i < changes; ++i) {
        // Mostly near the start, where the headers are.
        const size_t span =
            random() % 2 == 0 ? std::min<size_t>(damaged.size(), 200) : damaged.size();
        damaged[random() % span] = static_cast<char>(random());
      }
      const auto result = DecodeImage(AsBytes(damaged));
      // Passes only when exactly one of a bitmap or a non-empty error comes back; a picture with
      // an error, or neither, fails.
      EXPECT_NE(result.bitmap.has_value(), !result.error.empty());
    }
  }
}

std::string BigEndian32(uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

// Frames a chunk the PNG way: a big-endian length that counts the data but not the four type
// bytes, then the type and data, then the CRC-32 of type and data. For "IHDR" plus 13 bytes, the
// length is 13.
std::string WithCrc(const std::string& type_and_data) {
  const auto crc =
      static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(type_and_data.data()),
                                  static_cast<uInt>(type_and_data.size())));
  return BigEndian32(static_cast<uint32_t>(type_and_data.size() - 4)) + type_and_data +
         BigEndian32(crc);
}

// Builds a minimal PNG whose header claims width by height; no pixel data of that size follows.
std::string PngHeaderClaiming(uint32_t width, uint32_t height) {
  return "\x89PNG\r\n\x1A\n" +
         WithCrc("IHDR" + BigEndian32(width) + BigEndian32(height) +
                 std::string("\x08\x02\0\0\0", 5)) +
         WithCrc(std::string("IDAT\x78\x9C\x03\0\0\0\0\x01", 12));
}

// The size goes in as two big-endian bytes each, height before width, taken from the low half of
// BigEndian32; no compressed data follows.
std::string JpegHeaderClaiming(uint16_t width, uint16_t height) {
  return std::string("\xFF\xD8\xFF\xC0\x00\x0B\x08", 7) + BigEndian32(height).substr(2) +
         BigEndian32(width).substr(2) + std::string("\x01\x01\x11\x00", 4) +
         std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
}

// The logical screen and the single image each claim their own size, so the screen and the frame
// can be tested apart; sizes are little-endian.
std::string GifHeaderClaiming(uint16_t width, uint16_t height, uint16_t frame_width,
                              uint16_t frame_height) {
  return "GIF89a" + Le16(width) + Le16(height) + std::string("\x80\0\0", 3) + std::string(6, '\0') +
         "," + Le16(0) + Le16(0) + Le16(frame_width) + Le16(frame_height) +
         std::string("\0\x02\0;", 4);
}

std::string TiffHeaderClaiming(uint32_t width, uint32_t height) {
  // Builds one 12-byte directory entry with a count of one; a SHORT value fills two bytes and is
  // padded with two zero bytes to the four-byte value field.
  const auto entry = [](uint16_t tag, uint16_t type, uint32_t value) {
    return Le16(tag) + Le16(type) + Le32(1) + (type == 3 ? Le16(value) + Le16(0) : Le32(value));
  };
  constexpr uint16_t kShort = 3;
  constexpr uint16_t kLong = 4;
  // A little-endian header whose first directory starts at offset 8 and holds eight entries, ended
  // by a zero offset, which means no further directory.
  return std::string("II*\0", 4) + Le32(8) + Le16(8) + entry(256, kLong, width) +
         entry(257, kLong, height) + entry(258, kShort, 8) + entry(262, kShort, 1) +
         entry(273, kLong, 8) + entry(277, kShort, 1) + entry(278, kLong, height) +
         entry(279, kLong, 1) + Le32(0);
}

// ru_maxrss is the process's peak resident size, in kilobytes on Linux; as a high-water mark it
// only grows, so a difference shows whether any call raised the peak.
long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(ImageBadInputTest, HugeClaimedSizesAreRefusedBeforeAnyAllocation) {
  // Each case claims a size whose pixels would need gigabytes. A negative BMP height is the
  // top-down form, so the limit must hold there too, and the 10 by 10 GIF screen leaves the frame
  // size alone to be refused.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"BMP 70000 x 70000", image_test::MakeBmp({.width = 70000, .height = 70000})},
      {"BMP 65535 x 65535", image_test::MakeBmp({.width = 65535, .height = -65535})},
      {"BMP RLE 60000 x 60000",
       image_test::MakeBmp({.width = 60000, .height = 60000, .bits = 8, .compression = 1})},
      {"PNG 70000 x 70000", PngHeaderClaiming(70000, 70000)},
      {"PNG 60000 x 60000", PngHeaderClaiming(60000, 60000)},
      {"JPEG 60000 x 60000", JpegHeaderClaiming(60000, 60000)},
      {"JPEG 65535 x 65535", JpegHeaderClaiming(65535, 65535)},
      {"GIF 65535 x 65535", GifHeaderClaiming(65535, 65535, 65535, 65535)},
      {"GIF frame 65535 x 65535 on a small screen", GifHeaderClaiming(10, 10, 65535, 65535)},
      {"TIFF 70000 x 70000", TiffHeaderClaiming(70000, 70000)},
      {"TIFF 60000 x 60000", TiffHeaderClaiming(60000, 60000)},
  };
  // Measured once for all cases: the allowance is 64 * 1024 kilobytes for the whole loop, far
  // below one claimed picture, since 60000 * 60000 * 3 bytes is about 10.8 GB.
  const long before = PeakResidentKilobytes();
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    const auto result = DecodeImage(AsBytes(bytes));
    EXPECT_FALSE(result.bitmap);
    EXPECT_FALSE(result.error.empty());
  }
  // Any of these pictures would take gigabytes.
  EXPECT_LT(PeakResidentKilobytes() - before, 64 * 1024);
}

TEST(ImageBadInputTest, TheLimitItselfIsNamedInTheReason) {
  // The GIF case claims a 65535 by 65535 screen with a 1 by 1 frame, so here the screen size alone
  // must reach the limit.
  for (const std::string& bytes :
       {image_test::MakeBmp({.width = 70000, .height = 70000}), PngHeaderClaiming(60000, 60000),
        JpegHeaderClaiming(60000, 60000), GifHeaderClaiming(65535, 65535, 1, 1),
        TiffHeaderClaiming(60000, 60000)}) {
    const auto result = DecodeImage(AsBytes(bytes));
    EXPECT_NE(result.error.find("limit"), std::string::npos) << result.error;
  }
}

}  // namespace
