// The call-out drawn straight onto a map window: read back from the window's pixels, where the
// box, text and dot go, and that erasing puts back exactly what was there.
#include "routewell/rendering/screen_callout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "outside/host/gis_windows.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/font.h"
#include "platform/ui/client_dc.h"
#include "platform/ui/window.h"
#include "platform/ui/window_geometry.h"
#include "tests/routewell/window_pixels.h"

namespace routewell_test {
namespace {

using platform::gfx::Bitmap;
using platform::gfx::ColorRef;
using platform::gfx::Rect;
using platform::gfx::Rgb;

constexpr ColorRef kBox = Rgb(255, 254, 231);
constexpr ColorRef kBlack = Rgb(0, 0, 0);

// Moves a map window to (x, y) of the MDI client, clear of the others: windows share their
// frame's pixels, and one drawn over another would spoil the other's picture.
void MoveAside(PLATFORM_HWND window, int x, int y) {
  Rect outer;
  platform::ui::GetWindowRect(window, &outer);
  platform::ui::MoveWindow(window, x, y, outer.width(), outer.height(), false);
}

// The text's width and the height of its lines as the call-out's font measures them.
struct TextSize {
  int width;
  int line_height;
};
TextSize Measure(const std::string& line) {
  std::string error;
  const std::shared_ptr<const platform::gfx::Font> font =
      platform::gfx::Font::Create({"Arial", 14, 400}, &error);
  return {font->TextWidth(line), font->metrics().height};
}

class ScreenCalloutTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gis_.ok());
    map_ = gis_.AddMapWindow("Map", 400, 300);
    ASSERT_NE(map_, 0u);
    PaintPattern(map_);
    background_ = ClientPixels(map_);
  }

  // The call-out's frame lies on 'box' and its colour just inside it.
  void ExpectBoxAt(const Bitmap& shown, const Rect& box) const {
    for (int x = std::max(box.left, 0); x < std::min(box.right, shown.width()); ++x) {
      EXPECT_EQ(shown.GetPixel(x, box.top), kBlack) << x;
      EXPECT_EQ(shown.GetPixel(x, box.bottom - 1), kBlack) << x;
    }
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, shown.height()); ++y) {
      EXPECT_EQ(shown.GetPixel(box.left, y), kBlack) << y;
      EXPECT_EQ(shown.GetPixel(box.right - 1, y), kBlack) << y;
    }
    EXPECT_EQ(shown.GetPixel(box.left + 1, box.top + 1), kBox);
    EXPECT_EQ(shown.GetPixel(box.right - 2, box.bottom - 2), kBox);
  }

  host::GisWindows gis_;
  PLATFORM_HWND map_ = 0;
  Bitmap background_ = *Bitmap::Create(1, 1, 24);
};

TEST_F(ScreenCalloutTest, BoxTextAndDotGoBelowRightOfThePointAndEraseToTheExactBackground) {
  const TextSize first = Measure("Main St");
  const TextSize second = Measure("Seattle, WA 98101");
  const int w = std::max(first.width, second.width);
  const int text_height = 2 * first.line_height;
  routewell::DrawScreenCallout(map_, 100, 80, "Main St\nSeattle, WA 98101");
  const Bitmap shown = ClientPixels(map_);

  // The text rectangle starts 6 pixels right of and below the point; the box is 3 pixels larger
  // all round.
  const Rect text{106, 86, 106 + w, 86 + text_height};
  const Rect box{text.left - 3, text.top - 3, text.right + 3, text.bottom + 3};
  ExpectBoxAt(shown, box);
  // Dark ink on the box's colour in each line's band, and nothing but the box's colour and ink
  // between frame and text.
  for (const int band_top : {text.top, text.top + first.line_height}) {
    int inked = 0;
    for (int y = band_top; y < band_top + first.line_height; ++y) {
      for (int x = text.left; x < text.right; ++x)
        inked += platform::gfx::RedOf(shown.GetPixel(x, y)) < 100 ? 1 : 0;
    }
    EXPECT_GT(inked, 20) << band_top;
  }
  for (int y = box.top + 1; y < box.bottom - 1; ++y) {
    EXPECT_EQ(shown.GetPixel(box.left + 1, y), kBox) << y;
    EXPECT_EQ(shown.GetPixel(box.right - 2, y), kBox) << y;
  }

  // The dot: black outline in the box's colour, inscribed in (96, 76)-(104, 84).
  EXPECT_EQ(shown.GetPixel(100, 80), kBox);
  EXPECT_EQ(shown.GetPixel(96, 80), kBlack);
  EXPECT_EQ(shown.GetPixel(103, 80), kBlack);
  EXPECT_EQ(shown.GetPixel(100, 76), kBlack);
  EXPECT_EQ(shown.GetPixel(96, 76), Pattern(96, 76));
  EXPECT_EQ(shown.GetPixel(95, 80), Pattern(95, 80));

  // Nothing else changed.
  Rect changed;
  Differences(background_, shown, &changed);
  EXPECT_EQ(changed, (Rect{96, 76, box.right, box.bottom}));

  routewell::EraseScreenCallout();
  EXPECT_EQ(Differences(background_, ClientPixels(map_)), 0);
  // A second erase, with nothing shown, changes nothing.
  platform::ui::ClientDc(map_).get()->FillRect({100, 80, 101, 81}, kBlack);
  routewell::EraseScreenCallout();
  EXPECT_EQ(ClientPixels(map_).GetPixel(100, 80), kBlack);
}

TEST_F(ScreenCalloutTest, TheBoxMovesLeftOrUpWhereItWouldNotFit) {
  const TextSize size = Measure("Callout");
  const int w = size.width;
  const int h = size.line_height;
  const struct {
    const char* where;
    int x, y;
    int shift_x, shift_y;
  } cases[] = {
      {"middle", 100, 80, 0, 0},
      {"near the right edge", 400 - w - 10, 80, w + 16, 0},
      {"just fits on the right", 400 - w - 16, 80, 0, 0},
      {"near the bottom edge", 100, 300 - h - 5, w + 16, h + 10},
      {"just fits above the bottom", 100, 300 - h - 10, 0, 0},
      {"near the lower right corner", 390, 290, w + 16, h + 10},
  };
  for (const auto& c : cases) {
    routewell::DrawScreenCallout(map_, c.x, c.y, "Callout");
    const Bitmap shown = ClientPixels(map_);
    const int left = c.x - c.shift_x + 6;
    const int top = c.y - c.shift_y + 6;
    {
      SCOPED_TRACE(c.where);
      ExpectBoxAt(shown, {left - 3, top - 3, left + w + 3, top + h + 3});
      EXPECT_EQ(shown.GetPixel(c.x - 4, c.y), kBlack);
      EXPECT_EQ(shown.GetPixel(c.x, c.y - 4), kBlack);
    }
    routewell::EraseScreenCallout();
    EXPECT_EQ(Differences(background_, ClientPixels(map_)), 0) << c.where;
  }
}

TEST_F(ScreenCalloutTest, ANewCalloutTakesTheLastOneOff) {
  routewell::DrawScreenCallout(map_, 40, 40, "First");
  routewell::DrawScreenCallout(map_, 200, 150, "Second");
  Rect changed;
  Differences(background_, ClientPixels(map_), &changed);
  EXPECT_EQ(changed.left, 196);
  EXPECT_EQ(changed.top, 146);
  routewell::EraseScreenCallout();
  EXPECT_EQ(Differences(background_, ClientPixels(map_)), 0);
}

TEST_F(ScreenCalloutTest, CalloutsAtTheTopLeftEdgeSaveFromTheWindowsCorner) {
  // (2, 2): the saved area would start at (-2, -2) and starts at (0, 0). A wide text in a
  // narrow window moves the box left past the window's edge.
  const PLATFORM_HWND narrow = gis_.AddMapWindow("Narrow", 120, 60);
  MoveAside(narrow, 600, 400);
  PaintPattern(narrow, 3);
  const Bitmap narrow_background = ClientPixels(narrow);
  const struct {
    PLATFORM_HWND window;
    const Bitmap& background;
    int x, y;
    const char* text;
  } cases[] = {
      {map_, background_, 2, 2, "Corner"},
      {map_, background_, 0, 0, "Corner"},
      {narrow, narrow_background, 30, 5, "A rather long line of text"},
      {narrow, narrow_background, 2, 55, "Near the bottom"},
  };
  for (const auto& c : cases) {
    routewell::DrawScreenCallout(c.window, c.x, c.y, c.text);
    const Bitmap shown = ClientPixels(c.window);
    EXPECT_GT(Differences(c.background, shown), 0) << c.text;
    EXPECT_EQ(shown.GetPixel(c.x, c.y), kBox) << c.text;
    routewell::EraseScreenCallout();
    EXPECT_EQ(Differences(c.background, ClientPixels(c.window)), 0) << c.x << "," << c.y;
  }
  // At (2, 2) the box starts at (5, 5).
  routewell::DrawScreenCallout(map_, 2, 2, "Corner");
  EXPECT_EQ(ClientPixels(map_).GetPixel(5, 5), kBlack);
  EXPECT_EQ(ClientPixels(map_).GetPixel(4, 5), Pattern(4, 5));
  routewell::EraseScreenCallout();
}

TEST_F(ScreenCalloutTest, EachWindowGetsBackItsOwnBackground) {
  const PLATFORM_HWND other = gis_.AddMapWindow("Other", 200, 100);
  MoveAside(other, 600, 0);
  const Bitmap other_background = ClientPixels(other);
  routewell::DrawScreenCallout(map_, 300, 250, "In the first window");
  routewell::DrawScreenCallout(other, 20, 20, "In the second");
  EXPECT_EQ(Differences(background_, ClientPixels(map_)), 0);
  EXPECT_GT(Differences(other_background, ClientPixels(other)), 0);
  routewell::EraseScreenCallout();
  EXPECT_EQ(Differences(other_background, ClientPixels(other)), 0);
}

TEST_F(ScreenCalloutTest, BadInputNeverCrashesAndStillErasesExactly) {
  // A window that is not valid draws nothing and keeps the call-out shown.
  routewell::DrawScreenCallout(map_, 50, 50, "Shown");
  routewell::DrawScreenCallout(0x7777, 50, 50, "Nowhere");
  routewell::DrawScreenCallout(0, 50, 50, "Nowhere");
  EXPECT_GT(Differences(background_, ClientPixels(map_)), 0);
  routewell::EraseScreenCallout();
  EXPECT_EQ(Differences(background_, ClientPixels(map_)), 0);

  std::string long_lines;
  for (int i = 0; i < 3000; ++i)
    long_lines += "Line " + std::to_string(i) + " of a long list of places\n";
  const std::string one_word(200000, 'W');
  std::string many_words;
  for (int i = 0; i < 40000; ++i)
    many_words += "word\t";
  const struct {
    int x, y;
    std::string text;
  } cases[] = {
      {50, 50, ""},
      {50, 50, long_lines},
      {50, 50, one_word},
      {50, 50, many_words},
      {50, 50, "One\rtwo\rthree\rfour\rfive"},
      {50, 50, "Fish && Chips\r\n&Co\tLtd"},
      {INT_MAX, INT_MAX, "Far away"},
      {INT_MIN, INT_MIN, "Far away"},
      {INT_MIN, 100, "Left of the window"},
      {399, INT_MAX, "Below"},
  };
  for (const auto& c : cases) {
    routewell::DrawScreenCallout(map_, c.x, c.y, c.text);
    routewell::EraseScreenCallout();
    EXPECT_EQ(Differences(background_, ClientPixels(map_)), 0) << c.x << "," << c.y;
  }

  // The window went away before the erase.
  const PLATFORM_HWND gone = gis_.AddMapWindow("Gone", 100, 100);
  MoveAside(gone, 600, 0);
  routewell::DrawScreenCallout(gone, 10, 10, "Soon gone");
  platform::ui::DestroyWindow(gone);
  routewell::EraseScreenCallout();
  routewell::EraseScreenCallout();
}

}  // namespace
}  // namespace routewell_test
