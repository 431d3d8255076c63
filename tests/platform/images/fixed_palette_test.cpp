/*
 * Checks the fixed 256-colour palette and the reduction of a true-colour bitmap to it. The first
 * test pins the layout with a few sample entries and shows that no entry repeats. The second
 * converts four chosen pixels and expects an 8-bit result that holds the nearest entry for each.
 */
#include "platform/gfx/fixed_palette.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

using platform::gfx::Bitmap;
using platform::gfx::FixedPalette;
using platform::gfx::PaletteEntry;
using platform::gfx::ReduceToFixedPalette;
using platform::gfx::Rgb;

TEST(FixedPaletteTest, IsTheDocumentedCubeThenFourGreys) {
  const auto& palette = FixedPalette();
  ASSERT_EQ(palette.size(), 256u);
  EXPECT_EQ(palette[0], (PaletteEntry{0, 0, 0}));
  EXPECT_EQ(palette[251], (PaletteEntry{255, 255, 255}));
  // 1*42 + 3*6 + 4 = 64, so index steps of 42, 6 and 1 reach this entry; white at 251 closes the
  // cube of 252 entries and 252 to 255 hold the greys.
  EXPECT_EQ(palette[1 * 42 + 3 * 6 + 4], (PaletteEntry{51, 128, 204}));
  EXPECT_EQ(palette[252], (PaletteEntry{51, 51, 51}));
  EXPECT_EQ(palette[255], (PaletteEntry{204, 204, 204}));
  std::set<std::tuple<int, int, int>> distinct;
  for (const PaletteEntry& entry : palette)
    distinct.insert({entry.red, entry.green, entry.blue});
  EXPECT_EQ(distinct.size(), 256u);
}

TEST(FixedPaletteTest, ReducesEachPixelToTheNearestEntry) {
  Bitmap picture = *Bitmap::Create(4, 1, 32);
  picture.SetPixel(0, 0, Rgb(250, 3, 6));     // near red
  picture.SetPixel(1, 0, Rgb(100, 104, 99));  // near the grey 102
  picture.SetPixel(2, 0, Rgb(51, 128, 204));  // an entry itself
  picture.SetPixel(3, 0, Rgb(255, 255, 255));
  const Bitmap reduced = ReduceToFixedPalette(picture);
  ASSERT_EQ(reduced.bits_per_pixel(), 8);
  EXPECT_EQ(reduced.GetPixel(0, 0), Rgb(255, 0, 0));
  EXPECT_EQ(reduced.GetPixel(1, 0), Rgb(102, 102, 102));
  EXPECT_EQ(reduced.GetPixel(2, 0), Rgb(51, 128, 204));
  EXPECT_EQ(reduced.GetPixel(3, 0), Rgb(255, 255, 255));
}

}  // namespace
