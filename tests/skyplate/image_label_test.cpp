// Labels and address markers drawn into image files, checked pixel by pixel on lossless files.
#include <gtest/gtest.h>

#include <limits>

#include "platform/gfx/font.h"
#include "skyplate/terraserver/address_marker.h"
#include "skyplate/terraserver/image_label.h"
#include "tests/support/test_images.h"
#include "tests/support/test_support.h"

namespace {

using namespace platform::gfx;

constexpr ColorRef kWhite = Rgb(255, 255, 255);
constexpr ColorRef kBlack = Rgb(0, 0, 0);
constexpr ColorRef kFill = Rgb(255, 254, 255);

int TextWidth(int cell_height, std::string_view text) {
  return Font::Create({"Arial", cell_height}, nullptr)->TextWidth(text);
}

bool Inside(const Rect& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

TEST(AddressMarkerTest, LayoutPutsTheBoxBelowRightOfThePoint) {
  const auto layout = skyplate::LayOutAddressMarker(100, 50, {60, 16});
  EXPECT_EQ(layout.marker, (Rect{96, 46, 104, 54}));
  EXPECT_EQ(layout.box, (Rect{103, 53, 169, 75}));
  EXPECT_EQ(layout.text, (Rect{106, 56, 166, 72}));
}

TEST(AddressMarkerTest, DrawsMarkerBoxAndTextAndNothingElse) {
  const std::string path = test_support::ScratchDirectory() + "map.bmp";
  test_support::SaveImage(test_support::SolidBitmap(240, 120, kWhite), path);
  const std::string text = "12 Main St";
  skyplate::AddAddressToMapImage(100, 50, path, text);

  const Bitmap image = test_support::LoadImage(path);
  const auto layout = skyplate::LayOutAddressMarker(100, 50, {TextWidth(14, text), 14});
  EXPECT_EQ(image.GetPixel(100, 46), kBlack);  // top of the circle
  EXPECT_EQ(image.GetPixel(96, 50), kBlack);   // its left edge
  EXPECT_EQ(image.GetPixel(100, 50), kFill);   // the point itself, inside the circle
  EXPECT_EQ(image.GetPixel(96, 46), kWhite);   // the circle's box corner stays
  EXPECT_EQ(image.GetPixel(103, 53), kBlack);  // the box's frame
  EXPECT_EQ(image.GetPixel(layout.box.right - 1, layout.box.bottom - 1), kBlack);
  EXPECT_EQ(image.GetPixel(104, 54), kFill);
  int ink = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const ColorRef color = image.GetPixel(x, y);
      if (!Inside(layout.marker, x, y) && !Inside(layout.box, x, y)) {
        ASSERT_EQ(color, kWhite) << x << "," << y;
      }
      if (Inside(layout.text, x, y) && color != kFill)
        ++ink;
    }
  }
  EXPECT_GT(ink, 50);
}

TEST(AddressMarkerTest, AnEmptyTextStillDrawsMarkerAndEmptyBox) {
  const std::string path = test_support::ScratchDirectory() + "map.png";
  test_support::SaveImage(test_support::SolidBitmap(60, 60, kWhite), path);
  skyplate::AddAddressToMapImage(20, 20, path, "");
  const Bitmap image = test_support::LoadImage(path);
  EXPECT_EQ(image.GetPixel(20, 16), kBlack);
  EXPECT_EQ(image.GetPixel(23, 23), kBlack);  // box from (23, 23)
  EXPECT_EQ(image.GetPixel(28, 42), kBlack);  // to (29, 43): 0 wide, 14 high text
  EXPECT_EQ(image.GetPixel(24, 24), kFill);
  EXPECT_EQ(image.GetPixel(29, 43), kWhite);
}

// Points from the host's script may be anywhere: far outside the image nothing is drawn, and the
// layout never wraps around.
TEST(AddressMarkerTest, PointsFarOutsideTheImageDrawNothingAndLayOutWithoutOverflow) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const std::string path = test_support::ScratchDirectory() + "map.png";
  test_support::SaveImage(test_support::SolidBitmap(60, 60, kWhite), path);
  const struct {
    int x, y;
  } points[] = {{kMax, kMax}, {kMin, kMin}, {kMax, 20}, {20, kMin}, {kMax - 5, kMin + 3}};
  for (const auto& point : points) {
    SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
    const auto layout = skyplate::LayOutAddressMarker(point.x, point.y, {60, 16});
    for (const Rect& rect : {layout.marker, layout.box, layout.text}) {
      EXPECT_LE(rect.left, rect.right);
      EXPECT_LE(rect.top, rect.bottom);
    }
    EXPECT_GE(layout.box.left, layout.marker.left);
    skyplate::AddAddressToMapImage(point.x, point.y, path, "12 Main St");
  }
  const Bitmap image = test_support::LoadImage(path);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      ASSERT_EQ(image.GetPixel(x, y), kWhite) << x << "," << y;
  }
}

TEST(ImageLabelTest, StampsAFramedLabelAtTheTopLeft) {
  const std::string path = test_support::ScratchDirectory() + "photo.bmp";
  test_support::SaveImage(test_support::SolidBitmap(300, 80, Rgb(40, 90, 30)), path);
  const std::string label = "05 March 2004";
  skyplate::StampImageLabel(path, label);

  const Bitmap image = test_support::LoadImage(path);
  const Rect box{7, 7, TextWidth(16, label) + 13, 16 + 13};
  EXPECT_EQ(image.GetPixel(7, 7), kBlack);
  EXPECT_EQ(image.GetPixel(box.right - 1, box.bottom - 1), kBlack);
  EXPECT_EQ(image.GetPixel(8, 8), kFill);
  EXPECT_EQ(image.GetPixel(6, 6), Rgb(40, 90, 30));
  EXPECT_EQ(image.GetPixel(box.right, 10), Rgb(40, 90, 30));
  EXPECT_EQ(image.GetPixel(10, box.bottom), Rgb(40, 90, 30));
  int ink = 0;
  for (int y = 10; y < 26; ++y) {
    for (int x = 10; x < box.right - 3; ++x)
      ink += image.GetPixel(x, y) != kFill;
  }
  EXPECT_GT(ink, 60);
}

TEST(ImageLabelTest, PaletteImagesStayPaletteImages) {
  const std::string path = test_support::ScratchDirectory() + "map.gif";
  Bitmap palette = test_support::SolidBitmap(100, 40, kWhite, 8);
  palette.palette()[1] = {0, 0, 0};
  palette.palette()[2] = {255, 254, 255};
  test_support::SaveImage(palette, path);
  skyplate::StampImageLabel(path, "Captured Date Unknown");
  const Bitmap image = test_support::LoadImage(path);
  EXPECT_TRUE(image.has_palette());
  EXPECT_EQ(image.GetPixel(7, 7), kBlack);
  EXPECT_EQ(image.GetPixel(8, 8), kFill);
}

TEST(ImageLabelTest, FilesThatCannotBeLoadedOrSavedStayAsTheyWere) {
  const std::string dir = test_support::ScratchDirectory();
  const struct {
    const char* name;
    std::string content;
  } cases[] = {
      {"garbage.jpg", "not an image at all"},
      {"empty.png", ""},
      {"truncated.bmp", std::string("BM\x36\x00\x00\x00", 6)},
  };
  for (const auto& c : cases) {
    test_support::WriteFile(dir + c.name, c.content);
    skyplate::StampImageLabel(dir + c.name, "label");
    skyplate::AddAddressToMapImage(5, 5, dir + c.name, "text");
    EXPECT_EQ(test_support::ReadFile(dir + c.name), c.content) << c.name;
  }
  // An extension that no encoder lists: the image loads by content but cannot be saved.
  test_support::SaveImage(test_support::SolidBitmap(20, 20, kWhite), dir + "image.png");
  const std::string original = test_support::ReadFile(dir + "image.png");
  test_support::WriteFile(dir + "image.xyz", original);
  skyplate::StampImageLabel(dir + "image.xyz", "label");
  EXPECT_EQ(test_support::ReadFile(dir + "image.xyz"), original);
}

}  // namespace
