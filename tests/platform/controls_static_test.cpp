/*
 * Renders Static controls of several styles inside a ControlParent and inspects the resulting
 * bitmap pixel by pixel. The tests cover alignment and wrapping, the '&' mnemonic prefix, the
 * colours, brush and font a parent chooses through WM_CTLCOLORSTATIC, grey disabled text, bitmap
 * images, rectangle, frame and etched styles, click notifications and repainting after a text
 * change. Coordinates are in each control's client space and go through PixelAt and DarkPixels;
 * InkColumns finds the horizontal extent of the drawn text. Tests play the parent's part by
 * installing answers with SetAnswer, and can set an answer before or after adding a control
 * because answers are consulted at render time.
 */
#include <gtest/gtest.h>

#include "controls_test_support.h"
#include "platform/ui/controls/static_control.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/painting.h"
#include "platform/ui/update_region.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"

namespace {

using namespace platform::ui;
using namespace controls_test;
namespace gfx = platform::gfx;
using platform::gfx::Rgb;

// The default static background colour, expected wherever the parent's own brush is not used.
const platform::gfx::ColorRef kFace = GetSysColor(kColor3dFace);

// The leftmost and rightmost columns with dark pixels, (-1, -1) for none.
std::pair<int, int> InkColumns(const platform::gfx::Bitmap& picture, PLATFORM_HWND control,
                               int width, int height) {
  // Scans one-pixel-wide columns of the control from left to right. first is set by the first
  // column with any dark pixel, last by the latest; both stay -1 when nothing is dark.
  int first = -1, last = -1;
  for (int x = 0; x < width; ++x) {
    if (DarkPixels(picture, control, {x, 0, x + 1, height}) > 0) {
      if (first < 0)
        first = x;
      last = x;
    }
  }
  return {first, last};
}

TEST(StaticControlTest, AlignsWrapsAndKeepsLinesAsItsStyleSays) {
  ControlParent parent;
  const PLATFORM_HWND left = parent.Add("Static", "Hi", kSsLeft, 0, 0, 150, 20, 1);
  const PLATFORM_HWND center = parent.Add("Static", "Hi", kSsCenter, 0, 20, 150, 20, 2);
  const PLATFORM_HWND right = parent.Add("Static", "Hi", kSsRight, 0, 40, 150, 20, 3);
  const char* long_text = "several words that cannot fit on one line";
  const PLATFORM_HWND wraps = parent.Add("Static", long_text, kSsLeft, 0, 60, 80, 60, 4);
  const PLATFORM_HWND no_wrap =
      parent.Add("Static", long_text, kSsLeftNoWordWrap, 100, 60, 80, 60, 5);
  const PLATFORM_HWND simple = parent.Add("Static", long_text, kSsSimple, 200, 60, 80, 60, 6);
  const auto picture = Render(parent);

  // Left-aligned ink starts within 10 pixels of the left edge. Centred ink has its midpoint within
  // 4 pixels of 75 (half of 150). Right-aligned ink ends past x 140.
  EXPECT_LT(InkColumns(picture, left, 150, 20).first, 10);
  const auto centred = InkColumns(picture, center, 150, 20);
  EXPECT_NEAR((centred.first + centred.second) / 2, 75, 4);
  EXPECT_GT(InkColumns(picture, right, 150, 20).second, 140);

  // Anything dark from row 14 down means the text went onto a second line. Only plain SS_LEFT
  // wraps; the no-wrap and simple styles keep one clipped line.
  EXPECT_GT(DarkPixels(picture, wraps, {0, 14, 80, 60}), 0) << "wrapped onto more lines";
  EXPECT_EQ(DarkPixels(picture, no_wrap, {0, 14, 80, 60}), 0);
  EXPECT_EQ(DarkPixels(picture, simple, {0, 14, 80, 60}), 0);
}

TEST(StaticControlTest, AmpersandMarksAMnemonicUnlessNoPrefix) {
  ControlParent parent;
  const PLATFORM_HWND prefixed = parent.Add("Static", "&W", kSsLeft, 0, 0, 60, 20, 1);
  const PLATFORM_HWND plain = parent.Add("Static", "&W", kSsLeft | kSsNoPrefix, 0, 20, 60, 20, 2);
  const auto picture = Render(parent);
  const auto mnemonic = InkColumns(picture, prefixed, 60, 20);
  const auto both = InkColumns(picture, plain, 60, 20);
  // With the prefix only "W" is drawn, so its ink is more than 4 pixels narrower than "&W" drawn
  // literally.
  EXPECT_LT(mnemonic.second - mnemonic.first + 4, both.second - both.first)
      << "the '&' is not drawn, only the underlined W";
  // The underline lies below the letter's baseline.
  int underline_row = -1;
  // Finds the lowest dark row in each control; the underline of the prefixed "W" must reach at
  // least as low as the bottom of the plain text.
  for (int y = 0; y < 20; ++y) {
    if (DarkPixels(picture, prefixed, {0, y, 60, y + 1}) > 0)
      underline_row = y;
  }
  int plain_bottom = -1;
  for (int y = 0; y < 20; ++y) {
    if (DarkPixels(picture, plain, {0, y, 60, y + 1}) > 0)
      plain_bottom = y;
  }
  EXPECT_GT(underline_row, plain_bottom - 1);
}

TEST(StaticControlTest, ParentChoosesBackgroundTextColourAndFontThroughCtlColorStatic) {
  ControlParent parent;
  const PLATFORM_HWND label = parent.Add("Static", "MMMM", kSsLeft, 10, 10, 120, 40, 1);
  const Hgdiobj red = CreateSolidBrush(Rgb(255, 0, 0));
  const Hgdiobj big = CreateFontIndirect({"Arial", 30, 700});
  Hdc seen_hdc = 0;
  PLATFORM_HWND seen_control = 0;
  // wparam is the control's device context and lparam the control. The parent sets blue text, a
  // transparent background and a 30-pixel font, and returns a red brush for the background.
  parent.SetAnswer(kWmCtlColorStatic, [&](uintptr_t wparam, intptr_t lparam) {
    seen_hdc = static_cast<Hdc>(wparam);
    seen_control = static_cast<PLATFORM_HWND>(lparam);
    DeviceContextOf(seen_hdc)->SetTextColor(Rgb(0, 0, 255));
    DeviceContextOf(seen_hdc)->SetBkMode(platform::gfx::BackgroundMode::kTransparent);
    SelectObject(seen_hdc, big);
    return std::optional<intptr_t>(red);
  });
  const auto picture = Render(parent);
  EXPECT_NE(seen_hdc, 0u);
  EXPECT_EQ(seen_control, label);
  // The bottom-right corner has no text, so it shows the red brush.
  EXPECT_EQ(PixelAt(picture, label, 118, 38), Rgb(255, 0, 0));
  int blue = 0, ink_bottom = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      const auto color = PixelAt(picture, label, x, y);
      // Counts strongly blue pixels, the text colour the parent chose; ink below row 16 shows that
      // the larger font was used.
      if (platform::gfx::BlueOf(color) > 200 && platform::gfx::RedOf(color) < 50) {
        ++blue;
        ink_bottom = y;
      }
    }
  }
  EXPECT_GT(blue, 20);
  EXPECT_GT(ink_bottom, 16) << "drawn in the 30-pixel font the parent selected";
}

TEST(StaticControlTest, HollowBrushFillsNothingAndZeroMeansDefaults) {
  ControlParent parent;
  // The parent paints itself green behind its controls.
  parent.SetAnswer(kWmEraseBkgnd, [](uintptr_t wparam, intptr_t) {
    // Fills the whole parent green, so any pixel the control leaves unpainted reads green.
    DeviceContextOf(static_cast<Hdc>(wparam))->FillRect({0, 0, 1000, 1000}, Rgb(0, 160, 0));
    return std::optional<intptr_t>(1);
  });
  const PLATFORM_HWND label = parent.Add("Static", "", kSsLeft, 10, 10, 50, 20, 1);
  parent.SetAnswer(kWmCtlColorStatic, [](uintptr_t, intptr_t) {
    // With the null brush the empty label paints no background, and the parent's green shows
    // through at its centre.
    return std::optional<intptr_t>(GetStockObject(kNullBrush));
  });
  EXPECT_EQ(PixelAt(Render(parent), label, 25, 10), Rgb(0, 160, 0));

  // A parent that changes the colours but answers 0 gets the defaults.
  SetWindowText(label, "MMMM");
  // The parent changes the text colour but answers 0, so the control ignores the change and uses
  // its default background and text colour.
  parent.SetAnswer(kWmCtlColorStatic, [](uintptr_t wparam, intptr_t) {
    DeviceContextOf(static_cast<Hdc>(wparam))->SetTextColor(Rgb(255, 0, 0));
    return std::optional<intptr_t>(0);
  });
  const auto picture = Render(parent);
  // A corner away from the text has the default face colour rather than green.
  EXPECT_EQ(PixelAt(picture, label, 48, 18), kFace);
  int reddish = 0;
  for (int x = 0; x < 50; ++x) {
    for (int y = 0; y < 20; ++y) {
      const auto color = PixelAt(picture, label, x, y);
      if (platform::gfx::RedOf(color) > platform::gfx::GreenOf(color) + 40)
        ++reddish;
    }
  }
  EXPECT_EQ(reddish, 0);
  EXPECT_GT(DarkPixels(picture, label, {0, 0, 50, 20}), 10);
}

TEST(StaticControlTest, DisabledTextIsGrey) {
  ControlParent parent;
  const PLATFORM_HWND label = parent.Add("Static", "MMMM", kSsLeft | kWsDisabled, 0, 0, 80, 20, 1);
  const auto picture = Render(parent);
  int grey = 0;
  for (int x = 0; x < 80; ++x) {
    for (int y = 0; y < 20; ++y) {
      const auto color = PixelAt(picture, label, x, y);
      // Every pixel has a green value of at least 120, so nothing is drawn black; some pixels must
      // be exactly the grey-text colour.
      EXPECT_GE(platform::gfx::GreenOf(color), 120) << x << "," << y;
      grey += color == GetSysColor(kColorGrayText) ? 1 : 0;
    }
  }
  EXPECT_GT(grey, 5);
}

TEST(StaticControlTest, BitmapImageIsKeptSizesTheControlAndIsDrawnTopLeft) {
  ControlParent parent;
  const PLATFORM_HWND picture_control = parent.Add("Static", "", kSsBitmap, 20, 20, 100, 100, 1);
  // A 30×12 image: red in columns 0 to 14, blue in columns 15 to 29.
  auto bitmap = *platform::gfx::Bitmap::Create(30, 12, 24);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 30; ++x)
      bitmap.SetPixel(x, y, x < 15 ? Rgb(200, 0, 0) : Rgb(0, 0, 200));
  const Hgdiobj first = CreateBitmapObject(bitmap);
  const Hgdiobj second = CreateBitmapObject(bitmap);
  // kStmSetImage returns the previous image: 0 the first time, then first.
  EXPECT_EQ(SendMessage(picture_control, kStmSetImage, kImageBitmap, first), 0);
  EXPECT_EQ(SendMessage(picture_control, kStmSetImage, kImageBitmap, second),
            static_cast<intptr_t>(first));
  EXPECT_EQ(SendMessage(picture_control, kStmGetImage, kImageBitmap, 0),
            static_cast<intptr_t>(second));
  // An icon type is refused with 0 on an SS_BITMAP control.
  EXPECT_EQ(SendMessage(picture_control, kStmSetImage, 1 /* an icon */, first), 0);
  gfx::Rect client;
  GetClientRect(picture_control, &client);
  // Without centring, the control shrinks to the bitmap's 30×12 size.
  EXPECT_EQ(client, (gfx::Rect{0, 0, 30, 12}));
  const auto picture = Render(parent);
  EXPECT_EQ(PixelAt(picture, picture_control, 0, 0), Rgb(200, 0, 0));
  EXPECT_EQ(PixelAt(picture, picture_control, 29, 11), Rgb(0, 0, 200));

  const PLATFORM_HWND centred =
      parent.Add("Static", "", kSsBitmap | kSsCenterImage, 150, 20, 50, 50, 3);
  SendMessage(centred, kStmSetImage, kImageBitmap, first);
  GetClientRect(centred, &client);
  EXPECT_EQ(client, (gfx::Rect{0, 0, 50, 50})) << "keeps its size";
  const auto middle = Render(parent);
  // Centred in 50×50, the image starts at ((50−30)/2, (50−12)/2) = (10, 19). Its bottom-right
  // pixel is at (39, 30), and (9, 18) is just outside it, in the face colour.
  EXPECT_EQ(PixelAt(middle, centred, 10, 19), Rgb(200, 0, 0));
  EXPECT_EQ(PixelAt(middle, centred, 39, 30), Rgb(0, 0, 200));
  EXPECT_EQ(PixelAt(middle, centred, 9, 18), kFace);

  const PLATFORM_HWND text = parent.Add("Static", "text", kSsLeft, 0, 0, 10, 10, 2);
  // A text static takes no image: setting returns 0 and getting returns 0.
  EXPECT_EQ(SendMessage(text, kStmSetImage, kImageBitmap, first), 0) << "only SS_BITMAP";
  EXPECT_EQ(SendMessage(text, kStmGetImage, kImageBitmap, 0), 0);
}

TEST(StaticControlTest, RectanglesFramesAndEtchedLinesUseTheClassicColours) {
  ControlParent parent;
  parent.SetAnswer(kWmEraseBkgnd, [](uintptr_t wparam, intptr_t) {
    DeviceContextOf(static_cast<Hdc>(wparam))->FillRect({0, 0, 1000, 1000}, Rgb(0, 160, 0));
    return std::optional<intptr_t>(1);
  });
  const platform::gfx::ColorRef green = Rgb(0, 160, 0);
  struct Case {
    uint32_t style;
    platform::gfx::ColorRef corner, second_row, middle;
  };
  // For each style three pixels are checked: (1, 0) on the top row, (5, 1) on the second row, and
  // (20, 10) in the middle. Solid rectangles fill all three. The black frame is one pixel wide, so
  // the parent's green shows from the second row on. Etched styles draw a shadow line with a
  // highlight line below it.
  const Case cases[] = {
      {kSsBlackRect, GetSysColor(kColor3dDkShadow), GetSysColor(kColor3dDkShadow),
       GetSysColor(kColor3dDkShadow)},
      {kSsGrayRect, GetSysColor(kColor3dShadow), GetSysColor(kColor3dShadow),
       GetSysColor(kColor3dShadow)},
      {kSsWhiteRect, GetSysColor(kColor3dHilight), GetSysColor(kColor3dHilight),
       GetSysColor(kColor3dHilight)},
      {kSsBlackFrame, GetSysColor(kColor3dDkShadow), green, green},
      {kSsEtchedHorz, GetSysColor(kColor3dShadow), GetSysColor(kColor3dHilight), green},
      {kSsEtchedFrame, GetSysColor(kColor3dShadow), GetSysColor(kColor3dHilight), green},
  };
  std::vector<PLATFORM_HWND> controls;
  // The controls are stacked 30 pixels apart, so they do not overlap.
  for (size_t i = 0; i < std::size(cases); ++i)
    controls.push_back(
        parent.Add("Static", "", cases[i].style, 10, 10 + 30 * static_cast<int>(i), 40, 20, 1));
  const auto picture = Render(parent);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].style);
    EXPECT_EQ(PixelAt(picture, controls[i], 1, 0), cases[i].corner);
    EXPECT_EQ(PixelAt(picture, controls[i], 5, 1), cases[i].second_row);
    EXPECT_EQ(PixelAt(picture, controls[i], 20, 10), cases[i].middle);
  }
}

TEST(StaticControlTest, NotifyStyleReportsClicksOthersLetThemThrough) {
  ControlParent parent;
  const PLATFORM_HWND notifying = parent.Add("Static", "Click", kSsNotify, 10, 10, 60, 20, 7);
  const PLATFORM_HWND quiet = parent.Add("Static", "Quiet", kSsLeft, 10, 40, 60, 20, 8);
  Click(notifying, 5, 5);
  const auto notices = parent.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  // With SS_NOTIFY, a click sends WM_COMMAND with id 7, STN_CLICKED and the control's handle.
  EXPECT_EQ(SentOf(notices[0]), (Sent{kWmCommand, 7, kStnClicked, notifying}));
  Click(quiet, 5, 5);
  EXPECT_TRUE(parent.TakeNotices().empty());

  // Disabling and then re-enabling the notifying control sends STN_DISABLE and then STN_ENABLE.
  EnableWindow(notifying, false);
  EnableWindow(notifying, true);
  EXPECT_EQ(parent.TakeCodes(), (std::vector<unsigned>{kStnDisable, kStnEnable}));
}

TEST(StaticControlTest, SettingTheTextRepaints) {
  ControlParent parent;
  const PLATFORM_HWND label = parent.Add("Static", "one", kSsLeft, 0, 0, 60, 20, 1);
  // Clears any pending update, so an update rectangle found afterwards must come from
  // SetWindowText.
  ValidateRect(label, nullptr);
  SetWindowText(label, "two");
  gfx::Rect update;
  EXPECT_TRUE(GetUpdateRect(label, &update, nullptr));
  char text[8] = {};
  GetWindowText(label, text, sizeof text);
  EXPECT_STREQ(text, "two");
}

}  // namespace
