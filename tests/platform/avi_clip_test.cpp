/*
 * Writes a three-frame clip with the resource-art AVI writer, reads it back, and checks the frame
 * size, frame period, frame order and pixel rows. Also checks that damaged input (truncated,
 * absurdly sized or compressed) is refused with a non-empty error.
 */
#include "platform/ui/avi_clip.h"

#include <gtest/gtest.h>

#include "tools/resource_art/avi_writer.h"

namespace {

using platform::gfx::Bitmap;
using platform::gfx::Rgb;
using platform::ui::AviClip;
using platform::ui::ReadAviClip;

// Views the string's bytes without copying, so the span is only valid while the string lives.
std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

AviClip ThreeFrames() {
  // 5 by 3 frames at 66667 microseconds each, with the frame list filled below.
  AviClip clip{5, 3, 66667, {}};
  for (int i = 0; i < 3; ++i) {
    Bitmap frame = *Bitmap::Create(5, 3, 24);
    // Frame i gets a red pixel at column i of the top row, so every frame is distinguishable by
    // where its red pixel sits.
    frame.SetPixel(i, 0, Rgb(255, 0, 0));
    // The same blue pixel in the bottom-right corner of every frame shows which way the rows are
    // stored.
    frame.SetPixel(4, 2, Rgb(0, 0, 255));
    clip.frames.push_back(std::move(frame));
  }
  return clip;
}

TEST(AviClipTest, ReadsFrameCountSizeRateAndPixels) {
  const std::string file = resource_art::WriteAviClip(ThreeFrames());
  std::string error;
  const auto clip = ReadAviClip(Bytes(file), &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->width, 5);
  EXPECT_EQ(clip->height, 3);
  EXPECT_EQ(clip->microseconds_per_frame, 66667u);
  ASSERT_EQ(clip->frames.size(), 3u);
  // Frame 1 has its red pixel at column 1 and none at column 0.
  EXPECT_EQ(clip->frames[1].GetPixel(1, 0), Rgb(255, 0, 0));
  EXPECT_EQ(clip->frames[1].GetPixel(0, 0), Rgb(0, 0, 0));
  EXPECT_EQ(clip->frames[2].GetPixel(4, 2), Rgb(0, 0, 255)) << "rows come out top-down";
}

TEST(AviClipTest, DamagedClipsAreRefusedWithAReason) {
  const std::string file = resource_art::WriteAviClip(ThreeFrames());
  std::string huge = file;
  // Skips the four-byte chunk id and four-byte size to reach the bitmap header; the width starts
  // four bytes in, after the header size.
  const size_t format = huge.find("strf") + 8;
  // Its low three bytes become 0x0FFFFF, so the width is 1048575 instead of 5.
  huge[format + 4] = '\xFF';  // width
  huge[format + 5] = '\xFF';
  huge[format + 6] = '\x0F';
  std::string compressed = file;
  // The compression field sits 16 bytes into the bitmap header; any non-zero value marks the
  // frames as compressed.
  compressed[format + 16] = 1;
  // Covers empty input, a bare tag, a half-written file, a cut just past the start of the frame
  // list, and a header whose RIFF size claims far more bytes than the 12 given.
  const std::string cases[] = {
      "",
      "RIFF",
      file.substr(0, file.size() / 2),
      file.substr(0, file.find("movi") + 20),
      std::string("RIFF\xFF\xFF\xFF\x7F"
                  "AVI ",
                  12),
      huge,
      compressed,
  };
  for (const std::string& bytes : cases) {
    std::string error;
    EXPECT_FALSE(ReadAviClip(Bytes(bytes), &error)) << bytes.size();
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
