// Whitening a colour of a map picture and converting pictures between formats, through the
// loaded library.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/gfx/bitmap.h"
#include "routewell.h"
#include "tests/support/test_images.h"
#include "tests/support/test_support.h"

namespace routewell_test {
namespace {

using platform::gfx::PaletteEntry;
using platform::gfx::Rgb;

// The whole stderr line for a picture that cannot be loaded, trailing newline included. Tests
// compare the entire captured output against it.
constexpr char kUnableToLoad[] =
    "message box \"CartocrateMapInfo\": Unable to load map [answered OK]\n";

// Red is used for three entries of the test palette, so a whitening that stops at the first match
// would show.
constexpr PaletteEntry kRed{200, 30, 30};
constexpr PaletteEntry kGreen{0, 255, 0};
constexpr PaletteEntry kBlue{20, 40, 220};
constexpr PaletteEntry kWhite{255, 255, 255};

class ImageUtilitiesTest : public testing::Test {
 protected:
  // An 8-bit picture whose colour table holds red three times, green and blue; pixel i of the
  // one row uses entry i.
  std::string WritePaletteGif(const std::string& name) const {
    // Five pixels in one row at 8 bits. Pixel i indexes palette entry i, so every palette change
    // shows directly in the saved file's colour table.
    platform::gfx::Bitmap picture = *platform::gfx::Bitmap::Create(5, 1, 8);
    const PaletteEntry entries[] = {kRed, kGreen, kRed, kBlue, kRed};
    for (int i = 0; i < 5; ++i) {
      picture.palette()[i] = entries[i];
      picture.SetIndex(i, 0, static_cast<uint32_t>(i));
    }
    test_support::SaveImage(picture, dir_ + name);
    return dir_ + name;
  }

  platform::Library routewell_ = test_support::LoadProduct("libroutewell.so");
  // Both function pointers are looked up during initialisation and need routewell_ declared above
  // them.
  decltype(&MP_ReplaceMapColor) replace_ =
      routewell_.Find<decltype(MP_ReplaceMapColor)>("MP_ReplaceMapColor");
  decltype(&MP_ConvertImageToJPG) convert_ =
      routewell_.Find<decltype(MP_ConvertImageToJPG)>("MP_ConvertImageToJPG");
  // Every test writes its pictures here.
  const std::string dir_ = test_support::ScratchDirectory();
};

TEST_F(ImageUtilitiesTest, EveryPaletteEntryOfTheNearestColourTurnsWhite) {
  const struct {
    const char* name;
    platform::gfx::ColorRef color;
    PaletteEntry expected[5];
  } cases[] = {
      // All three red entries go, not only the first.
      {"exact.gif", Rgb(200, 30, 30), {kWhite, kGreen, kWhite, kBlue, kWhite}},
      // A colour the table lacks takes the entry nearest to it.
      {"near.gif", Rgb(0, 200, 0), {kRed, kWhite, kRed, kBlue, kRed}},
  };
  // Each case writes a fresh picture, so the near-colour case starts from the original palette,
  // not the one the exact case whitened.
  for (const auto& c : cases) {
    const std::string path = WritePaletteGif(c.name);
    replace_(path.c_str(), c.color, 12345);
    const platform::gfx::Bitmap picture = test_support::LoadImage(path);
    // The picture must stay 8-bit for its palette to be compared entry by entry.
    ASSERT_EQ(picture.bits_per_pixel(), 8) << c.name;
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(picture.palette()[i], c.expected[i]) << c.name << " entry " << i;
    // After replacement the file must still be written as GIF.
    EXPECT_EQ(test_support::ReadFile(path).substr(0, 4), "GIF8") << c.name;
  }
}

TEST_F(ImageUtilitiesTest, APictureWithoutColourTableIsOnlyWrittenAgain) {
  // A PNG under a .bmp name: written again as a real bitmap file, colours unchanged.
  const std::string path = dir_ + "map.bmp";
  // A solid 6 by 4 red picture is saved as PNG and then copied under a .bmp name. The BM check
  // below shows the rewrite follows the extension, not the original content.
  test_support::SaveImage(test_support::SolidBitmap(6, 4, Rgb(200, 30, 30)), dir_ + "map.png");
  std::filesystem::copy_file(dir_ + "map.png", path);
  replace_(path.c_str(), Rgb(200, 30, 30), 0);
  EXPECT_EQ(test_support::ReadFile(path).substr(0, 2), "BM");
  const platform::gfx::Bitmap picture = test_support::LoadImage(path);
  // At 24 bits there is no colour table, so nothing is whitened. The far corner pixel (5, 3) is
  // still red.
  EXPECT_EQ(picture.bits_per_pixel(), 24);
  EXPECT_EQ(picture.GetPixel(5, 3), Rgb(200, 30, 30));
}

TEST_F(ImageUtilitiesTest, UnloadablePicturesAreReportedAndUnsavablePathsLeftAlone) {
  test_support::WriteFile(dir_ + "garbage.gif", "not a picture");
  // Both an unreadable file and a missing one produce the same single message.
  for (const char* path : {"garbage.gif", "missing.gif"}) {
    testing::internal::CaptureStderr();
    replace_((dir_ + path).c_str(), Rgb(1, 2, 3), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), kUnableToLoad) << path;
  }
  // The failed call leaves the unreadable file's bytes unchanged and does not create the missing
  // file.
  EXPECT_EQ(test_support::ReadFile(dir_ + "garbage.gif"), "not a picture");
  EXPECT_FALSE(std::filesystem::exists(dir_ + "missing.gif"));
  testing::internal::CaptureStderr();
  // A null path is reported like an unloadable one.
  replace_(nullptr, Rgb(1, 2, 3), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), kUnableToLoad);

  // A picture under a name without encoder loads but cannot be saved: untouched, no message.
  const std::string gif = test_support::ReadFile(WritePaletteGif("map.gif"));
  // The GIF bytes are copied under an extension that has no encoder.
  test_support::WriteFile(dir_ + "map.xyz", gif);
  testing::internal::CaptureStderr();
  replace_((dir_ + "map.xyz").c_str(), Rgb(200, 30, 30), 0);
  // No message and identical bytes show that the load worked but the save was skipped.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(test_support::ReadFile(dir_ + "map.xyz"), gif);
}

// The target's extension alone chooses the format. "out.JPEG" shows the match ignores case.
TEST_F(ImageUtilitiesTest, ConversionWritesTheFormatOfTheTargetExtension) {
  const std::string source = WritePaletteGif("source.gif");
  const struct {
    const char* target;
    std::string magic;  // empty: nothing is written
  } cases[] = {
      {"out.jpg", "\xFF\xD8\xFF"},
      {"out.JPEG", "\xFF\xD8\xFF"},
      {"out.png", "\x89PNG"},
      {"out.gif", "GIF8"},
      {"out.bmp", "BM"},
      {"out.tif", "II*"},
      {"out.xyz", ""},
      {"no/such/folder/out.jpg", ""},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    convert_(source.c_str(), (dir_ + c.target).c_str());
    // Stderr stays empty even in the cases that write nothing. An unknown extension or a missing
    // folder fails silently, unlike an unloadable source.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.target;
    if (c.magic.empty()) {
      EXPECT_FALSE(std::filesystem::exists(dir_ + c.target)) << c.target;
      continue;
    }
    EXPECT_EQ(test_support::ReadFile(dir_ + c.target).substr(0, c.magic.size()), c.magic)
        << c.target;
    const platform::gfx::Bitmap picture = test_support::LoadImage(dir_ + c.target);
    // A width of 5 confirms the whole row came through.
    EXPECT_EQ(picture.width(), 5) << c.target;
    // JPEG is lossy; the others keep the colour exactly.
    if (c.magic != "\xFF\xD8\xFF") {
      // Pixel 3 uses the blue palette entry, so this checks that the colour table was applied
      // during conversion.
      EXPECT_EQ(picture.GetPixel(3, 0), Rgb(20, 40, 220)) << c.target;
    }
  }
}

TEST_F(ImageUtilitiesTest, ConversionOfAnUnloadableSourceIsReportedAndWritesNothing) {
  const std::string source = WritePaletteGif("source.gif");
  // An empty name leaves only the scratch directory as the source, and that fails to load just as
  // a missing file does.
  for (const char* missing : {"missing.png", ""}) {
    testing::internal::CaptureStderr();
    convert_((dir_ + missing).c_str(), (dir_ + "out.jpg").c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), kUnableToLoad) << missing;
  }
  testing::internal::CaptureStderr();
  convert_(nullptr, (dir_ + "out.jpg").c_str());
  convert_(source.c_str(), nullptr);
  // Both calls run under one capture that must hold exactly one message: the null source is
  // reported, and the null target is not.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), kUnableToLoad);
  // None of the failed conversions created the target.
  EXPECT_FALSE(std::filesystem::exists(dir_ + "out.jpg"));
}

}  // namespace
}  // namespace routewell_test
