// Image conversion, address markers and the graphics shut-down through the loaded library.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gfx/startup.h"
#include "skyplate.h"
#include "tests/support/test_images.h"
#include "tests/support/test_support.h"

namespace {

using platform::gfx::Rgb;

// Members are initialized in declaration order, so the library is loaded before the two lookups
// that use it. dir_ is a fresh scratch folder for each test.
class ImageExportsTest : public testing::Test {
 protected:
  platform::Library skyplate_ = test_support::LoadProduct("libskyplate.so");
  decltype(&AL_ConvertImage) convert_ =
      skyplate_.Find<decltype(AL_ConvertImage)>("AL_ConvertImage");
  decltype(&AL_AddAddressToMapImage) mark_ =
      skyplate_.Find<decltype(AL_AddAddressToMapImage)>("AL_AddAddressToMapImage");
  const std::string dir_ = test_support::ScratchDirectory();
};

TEST_F(ImageExportsTest, ConvertWritesTheFormatOfTheTargetExtension) {
  test_support::SaveImage(test_support::SolidBitmap(64, 48, Rgb(10, 120, 200)), dir_ + "in.jpg");
  // The extension picks the output format regardless of letter case. .dib gives a bitmap and .jfif
  // a JPEG, while an unknown extension or none writes no file.
  const struct {
    const char* target;
    std::string magic;  // empty: no file at all
  } cases[] = {
      {"out.BMP", "BM"},   {"out.dib", "BM"},   {"out.png", "\x89PNG"},
      {"out.gif", "GIF8"}, {"out.TIFF", "II*"}, {"out.jfif", "\xFF\xD8\xFF"},
      {"out.xyz", ""},     {"out", ""},
  };
  for (const auto& c : cases) {
    // The conversion's return value is not used; only the written file is judged.
    convert_((dir_ + "in.jpg").c_str(), (dir_ + c.target).c_str());
    if (c.magic.empty()) {
      EXPECT_FALSE(std::filesystem::exists(dir_ + c.target)) << c.target;
    } else {
      EXPECT_EQ(test_support::ReadFile(dir_ + c.target).substr(0, c.magic.size()), c.magic)
          << c.target;
      // Beyond the leading bytes, each written file must also decode to the source's 64-pixel
      // width.
      EXPECT_EQ(test_support::LoadImage(dir_ + c.target).width(), 64) << c.target;
    }
  }
}

TEST_F(ImageExportsTest, ConvertOntoItselfRewritesInPlaceAndBadInputWritesNothing) {
  // A PNG that carries a .bmp name becomes a real bitmap file.
  const std::string path = dir_ + "misnamed.bmp";
  test_support::WriteFile(path, "");
  test_support::SaveImage(test_support::SolidBitmap(8, 8, Rgb(1, 2, 3)), dir_ + "real.png");
  std::filesystem::copy_file(dir_ + "real.png", path,
                             std::filesystem::copy_options::overwrite_existing);
  // Source and target are the same path. The pixel check shows the image was read before the file
  // was rewritten as a bitmap.
  convert_(path.c_str(), path.c_str());
  EXPECT_EQ(test_support::ReadFile(path).substr(0, 2), "BM");
  EXPECT_EQ(test_support::LoadImage(path).GetPixel(3, 3), Rgb(1, 2, 3));

  test_support::WriteFile(dir_ + "garbage.jpg", "garbage");
  // Undecodable input, a null source, a null target and a missing source must all leave never.png
  // unwritten.
  convert_((dir_ + "garbage.jpg").c_str(), (dir_ + "never.png").c_str());
  convert_(nullptr, (dir_ + "never.png").c_str());
  convert_((dir_ + "real.png").c_str(), nullptr);
  convert_((dir_ + "missing.png").c_str(), (dir_ + "never.png").c_str());
  EXPECT_FALSE(std::filesystem::exists(dir_ + "never.png"));
}

TEST_F(ImageExportsTest, MarkerNearTheEdgeIsClippedAndNullTextsAreEmpty) {
  const std::string path = dir_ + "edge.png";
  test_support::SaveImage(test_support::SolidBitmap(30, 30, Rgb(255, 255, 255)), path);
  // Points on the corners, left of the image and far outside it must not fail or resize the 30 by
  // 30 image.
  for (const auto& [x, y] : {std::pair{0, 0}, {29, 29}, {-50, 10}, {1000000, -1000000}}) {
    mark_(x, y, path.c_str(), "Somewhere near the edge of the map");
  }
  // A null text is drawn as empty text, while a null path is a call that changes nothing.
  mark_(10, 10, path.c_str(), nullptr);
  mark_(10, 10, nullptr, "text");
  EXPECT_EQ(test_support::LoadImage(path).width(), 30);
  // A black pixel four rows above the point (10, 10) on the white image shows that the marks were
  // drawn.
  EXPECT_EQ(test_support::LoadImage(path).GetPixel(10, 6), Rgb(0, 0, 0));
}

TEST_F(ImageExportsTest, ShutdownEndsTheImageClassStartUp) {
  auto* shutdown = skyplate_.Find<decltype(AL_Shutdown)>("AL_Shutdown");
  test_support::SaveImage(test_support::SolidBitmap(4, 4, Rgb(0, 0, 0)), dir_ + "a.png");
  // A conversion starts the graphics system, and that one start-up stays open after the call.
  convert_((dir_ + "a.png").c_str(), (dir_ + "b.bmp").c_str());
  EXPECT_EQ(platform::gfx::OpenGraphicsStartups(), 1) << "the image class keeps its start-up";
  // Shutdown reports non-zero and closes the open start-up. A second call still reports non-zero
  // and leaves the count at zero.
  EXPECT_NE(shutdown(), 0);
  EXPECT_EQ(platform::gfx::OpenGraphicsStartups(), 0);
  EXPECT_NE(shutdown(), 0) << "found and called, even with nothing left to end";
  EXPECT_EQ(platform::gfx::OpenGraphicsStartups(), 0);
}

}  // namespace
