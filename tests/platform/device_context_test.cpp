/*
 * Checks the pixels that DeviceContext draws into small bitmaps: ellipses, fills and frames,
 * Bresenham lines and polylines, pens and clipping, nearest palette colours, block copies, origin
 * shifts and text. Most tests start from WhiteBitmap, draw, then compare the whole area as rows of
 * text from Picture. Each expected vector therefore shows exactly which pixels a call touched and
 * which it left alone.
 */
#include "platform/gfx/device_context.h"

#include <gtest/gtest.h>

#include "platform/gfx/text_layout.h"

namespace {

using namespace platform::gfx;

constexpr ColorRef kWhite = Rgb(255, 255, 255);
constexpr ColorRef kBlack = Rgb(0, 0, 0);
// One step off white, so Picture marks it 'o' and a fill stands apart from both the white ground
// and black outlines.
constexpr ColorRef kLabel = Rgb(255, 254, 255);

// Fills the whole bitmap white so every pixel a test leaves alone reads as '.'; bits defaults to
// 24 and the copy test asks for 32.
Bitmap WhiteBitmap(int width, int height, int bits = 24) {
  Bitmap bitmap = *Bitmap::Create(width, height, bits);
  DeviceContext(bitmap).FillRect({0, 0, width, height}, kWhite);
  return bitmap;
}

// The rows of a bitmap as text: '#' black, '.' white, 'o' anything else.
std::vector<std::string> Picture(const Bitmap& bitmap, const Rect& area) {
  std::vector<std::string> rows;
  // Rows run from area.top downwards, with right and bottom exclusive, so the result has
  // area.bottom - area.top strings.
  for (int y = area.top; y < area.bottom; ++y) {
    std::string row;
    for (int x = area.left; x < area.right; ++x) {
      const ColorRef color = bitmap.GetPixel(x, y);
      row += color == kBlack ? '#' : color == kWhite ? '.' : 'o';
    }
    rows.push_back(row);
  }
  return rows;
}

// The default pen draws the black outline and the brush fills inside; {2,2,10,10} puts the outline
// in columns and rows 2 to 9, leaving column and row 10 white.
TEST(DeviceContextTest, EllipseIsInscribedWithRightAndBottomExclusive) {
  Bitmap bitmap = WhiteBitmap(12, 12);
  DeviceContext dc(bitmap);
  dc.SelectBrush({false, kLabel});
  dc.Ellipse({2, 2, 10, 10});
  EXPECT_EQ(Picture(bitmap, {0, 0, 12, 12}), (std::vector<std::string>{
                                                 "............",
                                                 "............",
                                                 "....####....",
                                                 "...#oooo#...",
                                                 "..#oooooo#..",
                                                 "..#oooooo#..",
                                                 "..#oooooo#..",
                                                 "..#oooooo#..",
                                                 "...#oooo#...",
                                                 "....####....",
                                                 "............",
                                                 "............",
                                             }));
}

TEST(DeviceContextTest, FillFrameAndRectangleAreClippedToTheBitmap) {
  Bitmap bitmap = WhiteBitmap(6, 5);
  DeviceContext dc(bitmap);
  // Only columns 0 to 2 of rows 0 and 1 lie inside the bitmap, so only they are filled.
  dc.FillRect({-3, -3, 3, 2}, kLabel);
  // The one-pixel border covers columns 2 to 5 and rows 1 to 4 and paints over the fill at (2,1).
  dc.FrameRect({2, 1, 6, 5}, kBlack);
  EXPECT_EQ(Picture(bitmap, {0, 0, 6, 5}), (std::vector<std::string>{
                                               "ooo...",
                                               "oo####",
                                               "..#..#",
                                               "..#..#",
                                               "..####",
                                           }));
  dc.SelectPen({false});
  dc.SelectBrush({false, kBlack});
  // Rectangle is clipped in the same way; the bottom-right pixel (5,4) turning black shows the
  // fill reached the bitmap's corner.
  dc.Rectangle({0, 0, 100, 100});
  EXPECT_EQ(bitmap.GetPixel(5, 4), kBlack);
}

TEST(DeviceContextTest, LinesFollowBresenhamAndLeaveOutTheirEndPoint) {
  Bitmap bitmap = WhiteBitmap(8, 5);
  DeviceContext dc(bitmap);
  // MoveTo returns the previous current position, which is how this test checks where each LineTo
  // left it.
  EXPECT_EQ(dc.MoveTo({0, 0}), (Point{0, 0}));
  // Sets (0,0), (1,0), (2,1), (3,1) and (4,2); the end point (5,2) stays undrawn but becomes the
  // current position, as the next MoveTo shows.
  dc.LineTo({5, 2});
  EXPECT_EQ(dc.MoveTo({7, 4}), (Point{5, 2}));
  // Draws column 7 from row 4 up to row 1; row 0, the end point, stays white.
  dc.LineTo({7, 0});
  dc.MoveTo({0, 4});
  // Sets (0,4), (1,3) and (2,2).
  dc.LineTo({3, 1});
  dc.LineTo({3, 1});  // a line of no length draws nothing
  EXPECT_EQ(Picture(bitmap, {0, 0, 8, 5}), (std::vector<std::string>{
                                               "##......",
                                               "..##...#",
                                               "..#.#..#",
                                               ".#.....#",
                                               "#......#",
                                           }));
}

TEST(DeviceContextTest, APolylineClosesARingWithoutMovingTheCurrentPosition) {
  Bitmap bitmap = WhiteBitmap(6, 5);
  DeviceContext dc(bitmap);
  dc.MoveTo({5, 0});
  const Point ring[] = {{1, 1}, {4, 1}, {4, 3}, {1, 3}, {1, 1}};
  // Each segment starts where the last one stopped and the last point repeats the first, so the
  // ring is closed even though every segment leaves out its own end point.
  dc.Polyline(ring);
  EXPECT_EQ(Picture(bitmap, {0, 0, 6, 5}), (std::vector<std::string>{
                                               "......",
                                               ".####.",
                                               ".#..#.",
                                               ".####.",
                                               "......",
                                           }));
  // Polyline leaves the current position where the earlier MoveTo put it.
  EXPECT_EQ(dc.MoveTo({0, 0}), (Point{5, 0}));
}

TEST(DeviceContextTest, LinesAreClippedAndDrawnWithThePensWidthAndColour) {
  Bitmap bitmap = WhiteBitmap(10, 6);
  DeviceContext dc(bitmap);
  // The clip keeps columns 2 to 7.
  dc.SetClip({2, 0, 8, 6});
  // A three-pixel pen centred on row 2 covers rows 1 to 3.
  dc.SelectPen({true, 3, kBlack});
  // Far beyond the bitmap and the coordinate range: only the visible part costs anything.
  const Point across[] = {{-2000000000, 2}, {2000000000, 2}};
  dc.Polyline(across);
  // With this pen the line along row 5 leaves no mark, as the expected row 5 shows.
  dc.SelectPen({false, 3, kBlack});
  dc.MoveTo({0, 5});
  dc.LineTo({9, 5});
  EXPECT_EQ(Picture(bitmap, {0, 0, 10, 6}), (std::vector<std::string>{
                                                "..........",
                                                "..######..",
                                                "..######..",
                                                "..######..",
                                                "..........",
                                                "..........",
                                            }));

  Bitmap moved = WhiteBitmap(5, 3);
  DeviceContext moved_dc(moved);
  // The origin shifts logical coordinates, so the line from (-5,0) to (3,0) lands on bitmap row 1
  // from x -4 to 4. After clipping, and without its end point, it covers columns 0 to 3.
  moved_dc.SetOrigin({1, 1});
  moved_dc.SelectPen({true, 1, kLabel});
  moved_dc.MoveTo({-5, 0});
  moved_dc.LineTo({3, 0});
  EXPECT_EQ(Picture(moved, {0, 0, 5, 3}), (std::vector<std::string>{".....", "oooo.", "....."}));
}

TEST(DeviceContextTest, PaletteBitmapsTakeTheNearestTableEntry) {
  Bitmap bitmap = *Bitmap::Create(4, 1, 8);
  bitmap.palette() = {{0, 0, 0}, {250, 250, 250}, {200, 0, 0}};
  DeviceContext dc(bitmap);
  // White is not in the table, so the fill stores index 1, the nearest entry (250,250,250).
  dc.FillRect({0, 0, 2, 1}, kWhite);
  EXPECT_EQ(bitmap.GetIndex(0, 0), 1u);
  EXPECT_EQ(dc.GetNearestColor(Rgb(180, 20, 10)), Rgb(200, 0, 0));
  Bitmap true_color = WhiteBitmap(1, 1);
  // Without a palette, the nearest colour is the colour itself.
  EXPECT_EQ(DeviceContext(true_color).GetNearestColor(Rgb(1, 2, 3)), Rgb(1, 2, 3));
}

TEST(DeviceContextTest, BitBltCopiesBetweenContextsAndWithinOne) {
  Bitmap source = WhiteBitmap(4, 4);
  DeviceContext from(source);
  from.FillRect({0, 0, 2, 2}, kBlack);
  Bitmap target = WhiteBitmap(4, 4, 32);
  DeviceContext to(target);
  // Copies a 3x3 block from (0,0) to (2,2); only its 2x2 part inside the 4x4 target lands,
  // carrying the source's black corner.
  to.BitBlt(2, 2, 3, 3, from, 0, 0);
  EXPECT_EQ(Picture(target, {0, 0, 4, 4}),
            (std::vector<std::string>{"....", "....", "..##", "..##"}));
  // Source and destination overlap within one context; the black 2x2 block appears again one pixel
  // down and to the right.
  from.BitBlt(1, 1, 2, 2, from, 0, 0);  // overlapping
  EXPECT_EQ(Picture(source, {0, 0, 4, 4}),
            (std::vector<std::string>{"##..", "###.", ".##.", "...."}));
}

TEST(DeviceContextTest, OriginMovesAndClipBoundsEveryDrawingCall) {
  Bitmap bitmap = WhiteBitmap(8, 6);
  DeviceContext dc(bitmap);
  dc.SetOrigin({2, 1});
  // The clip is in bitmap pixels and is not moved by the origin: nothing below lands outside
  // columns 2 to 5 and rows 1 to 3.
  dc.SetClip({2, 1, 6, 4});
  dc.FillRect({-5, -5, 100, 100}, kLabel);
  dc.FrameRect({0, 0, 3, 3}, kBlack);
  dc.SelectFont(Font::Create({"Arial", 16}, nullptr));
  dc.TextOut(0, 0, "WWWW");
  Bitmap source = WhiteBitmap(8, 6);
  DeviceContext(source).FillRect({0, 0, 8, 6}, kBlack);
  // Logical (3,2) is bitmap (5,3), the copy's top-left corner, which lies inside the clip; the
  // rest of the 5x5 block is cut off by it.
  dc.BitBlt(3, 2, 5, 5, DeviceContext(source), 0, 0);
  const auto picture = Picture(bitmap, {0, 0, 8, 6});
  EXPECT_EQ(picture[0], "........");
  EXPECT_EQ(picture[4], "........");
  EXPECT_EQ(picture[5], "........");
  for (const std::string& row : picture) {
    EXPECT_EQ(row.substr(0, 2), "..");
    EXPECT_EQ(row.substr(6), "..");
  }
  EXPECT_EQ(bitmap.GetPixel(5, 3), kBlack);  // the copy's corner
}

TEST(DeviceContextTest, TextIsDrawnInItsCellWithTheBackgroundWhenOpaque) {
  Bitmap bitmap = WhiteBitmap(120, 40);
  DeviceContext dc(bitmap);
  dc.SelectFont(Font::Create({"Arial", 16}, nullptr));
  dc.SetBkColor(kLabel);
  const Size extent = dc.GetTextExtent("Hello");
  // The extent's height equals the 16-pixel cell asked for.
  EXPECT_EQ(extent.cy, 16);
  Rect rect{10, 10, 10 + extent.cx, 10 + extent.cy};
  // DrawText returns the height of the text it drew, here one line of 16 pixels.
  EXPECT_EQ(dc.DrawText("Hello", &rect,
                        kDtWordBreak | kDtExpandTabs | kDtNoClip | kDtEndEllipsis | kDtNoPrefix),
            16);
  int dark = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      const ColorRef color = bitmap.GetPixel(x, y);
      const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
      if (!inside) {
        ASSERT_EQ(color, kWhite) << x << "," << y;
      }
      // Inside the cell, any pixel that is not the kLabel background is ink; more than 40 of them
      // means the word was drawn.
      if (inside && color != kLabel)
        ++dark;
      // This font's ascent of 13 puts the baseline 13 rows below the top, and "Hello" has no
      // descenders, so dark ink stops above it.
      if (inside && RedOf(color) < 64) {
        EXPECT_LT(y, rect.top + 13) << "ink below the baseline";
      }
    }
  }
  EXPECT_GT(dark, 40);

  Rect measured{0, 0, 1000, 0};
  // kDtCalcRect sizes the rectangle to the text: as wide as the wider line, "lines", and two
  // 16-pixel lines, 32, high.
  dc.DrawText("two\nlines", &measured, kDtCalcRect);
  EXPECT_EQ(measured, (Rect{0, 0, dc.GetTextExtent("lines").cx, 32}));
}

}  // namespace
