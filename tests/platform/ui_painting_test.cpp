/*
 * Tests window painting: handling of WM_PAINT through BeginPaint and EndPaint, rendering a
 * top-level window with its frame and its clipped children into a picture, the edges drawn for
 * child border styles, and the lifetime of device contexts and drawing objects. SolidProc and
 * MakeSolid give every test one window class whose paint fills the client area with the colour
 * held in the window's user data. Pixel checks can then tell which window drew at a given point.
 * MakeSolid registers the class only on its first call and stores the colour right after creation.
 */
#include "platform/ui/painting.h"

#include <gtest/gtest.h>

#include "platform/ui/client_dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/update_region.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"

namespace {

using namespace platform::ui;
using platform::gfx::Rgb;

// Paints its client area in the colour kept in its user data.
intptr_t SolidProc(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam) {
  if (message == kWmPaint) {
    PaintStruct paint;
    // The fill rectangle is far larger than any window here, so the test relies on the context to
    // clip it to the window's own area.
    const Hdc hdc = BeginPaint(window, &paint);
    DeviceContextOf(hdc)->FillRect(
        {0, 0, 10000, 10000},
        static_cast<platform::gfx::ColorRef>(GetWindowLongPtr(window, kGwlpUserData)));
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProc(window, message, wparam, lparam);
}

PLATFORM_HWND MakeSolid(uint32_t style, PLATFORM_HWND parent, int x, int y, int w, int h,
                        platform::gfx::ColorRef color) {
  // Static, so registration runs once per process; registering the same name again returns 0, as
  // the class tests show.
  static const uint16_t atom = RegisterClass({0, SolidProc, 0, "Solid"});
  EXPECT_NE(atom, 0);
  const PLATFORM_HWND window = CreateWindowEx(0, "Solid", "Solid window", style, x, y, w, h, parent,
                                              (style & kWsChild) != 0 ? 1 : 0, nullptr);
  SetWindowLongPtr(window, kGwlpUserData, static_cast<intptr_t>(color));
  return window;
}

// A window too large for a surface cannot be drawn on, but its paint message must still end.
TEST(PaintingTest, AWindowTooLargeToDrawOnIsValidatedByItsPaint) {
  const PLATFORM_HWND huge =
      MakeSolid(kWsPopup | kWsVisible, 0, 0, 0, 70000, 70000, Rgb(255, 255, 255));
  ASSERT_NE(huge, 0u);
  InvalidateRect(huge, nullptr, true);
  PaintStruct paint;
  // The 70000-pixel window gets no context from BeginPaint, yet the PeekMessage check below
  // expects its update region to be validated anyway, so no WM_PAINT stays pending.
  EXPECT_EQ(BeginPaint(huge, &paint), 0u);
  Msg msg;
  EXPECT_FALSE(PeekMessage(&msg, huge, kWmPaint, kWmPaint, kPmRemove));
  DestroyWindow(huge);
}

TEST(PaintingTest, RenderingDrawsFrameCaptionAndChildrenClippedToTheirParents) {
  // The top window has no kWsVisible, and RenderWindow is still expected to draw it.
  const PLATFORM_HWND top =
      MakeSolid(kWsPopup | kWsCaption | kWsSysMenu, 0, 100, 100, 120, 90, Rgb(255, 255, 255));
  const PLATFORM_HWND child = MakeSolid(kWsChild | kWsVisible, top, 10, 10, 30, 20, Rgb(200, 0, 0));
  const PLATFORM_HWND grandchild =
      MakeSolid(kWsChild | kWsVisible, child, 20, 5, 40, 40, Rgb(0, 0, 200));
  ASSERT_NE(grandchild, 0u);
  const auto picture = RenderWindow(top);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 120);
  EXPECT_EQ(picture->height(), 90);
  // Dialog frame 3, caption 18: the client area starts at (3, 21).
  EXPECT_EQ(picture->GetPixel(4, 4), GetSysColor(kColorActiveCaption));
  EXPECT_EQ(picture->GetPixel(3, 21), Rgb(255, 255, 255));
  EXPECT_EQ(picture->GetPixel(3 + 10, 21 + 10), Rgb(200, 0, 0));
  // Client point (30, 15) is where the grandchild starts: the child's 10 plus the grandchild's
  // offset of 20, and 10 plus 5.
  EXPECT_EQ(picture->GetPixel(3 + 30, 21 + 15), Rgb(0, 0, 200));
  // Client x 40 is one past the child's right edge (10 + 30), while the grandchild would reach x
  // 70 unclipped.
  EXPECT_EQ(picture->GetPixel(3 + 40, 21 + 15), Rgb(255, 255, 255)) << "clipped to its parent";
  EXPECT_FALSE(RenderWindow(child)) << "only top-level windows are rendered";
  DestroyWindow(top);
  // Once the window is destroyed, its handle renders nothing.
  EXPECT_FALSE(RenderWindow(top));
}

TEST(PaintingTest, ChildWindowsGetTheirBordersAndClientEdges) {
  const PLATFORM_HWND top = MakeSolid(kWsPopup, 0, 0, 0, 200, 100, Rgb(255, 255, 255));
  // These children are made with CreateWindowEx directly so that each one can take an extended
  // style; their colour is set in the loop below.
  const PLATFORM_HWND sunken = CreateWindowEx(kWsExClientEdge, "Solid", "", kWsChild | kWsVisible,
                                              10, 10, 40, 30, top, 1, nullptr);
  const PLATFORM_HWND thin = CreateWindowEx(kWsExStaticEdge, "Solid", "", kWsChild | kWsVisible, 60,
                                            10, 40, 30, top, 2, nullptr);
  const PLATFORM_HWND bordered = CreateWindowEx(0, "Solid", "", kWsChild | kWsVisible | kWsBorder,
                                                110, 10, 40, 30, top, 3, nullptr);
  for (const PLATFORM_HWND child : {sunken, thin, bordered})
    SetWindowLongPtr(child, kGwlpUserData, static_cast<intptr_t>(Rgb(0, 0, 200)));
  const auto picture = RenderWindow(top);
  ASSERT_TRUE(picture);
  // The client edge is two rings. The outer ring is shadow at top-left and highlight at
  // bottom-right, and the inner ring is dark shadow and light. The window spans x 10 to 49, so its
  // client starts at (12, 12).
  EXPECT_EQ(picture->GetPixel(10, 10), GetSysColor(kColor3dShadow));
  EXPECT_EQ(picture->GetPixel(11, 11), GetSysColor(kColor3dDkShadow));
  EXPECT_EQ(picture->GetPixel(48, 38), GetSysColor(kColor3dLight));
  EXPECT_EQ(picture->GetPixel(49, 39), GetSysColor(kColor3dHilight));
  EXPECT_EQ(picture->GetPixel(12, 12), Rgb(0, 0, 200));
  // The static edge is a single ring, so the client of the window at x 60 to 99 starts at (61,
  // 11).
  EXPECT_EQ(picture->GetPixel(60, 10), GetSysColor(kColor3dShadow));
  EXPECT_EQ(picture->GetPixel(99, 39), GetSysColor(kColor3dHilight));
  EXPECT_EQ(picture->GetPixel(61, 11), Rgb(0, 0, 200));
  // kWsBorder draws one line in the window-text colour.
  EXPECT_EQ(picture->GetPixel(110, 10), GetSysColor(kColorWindowText));
  EXPECT_EQ(picture->GetPixel(111, 11), Rgb(0, 0, 200));
}

TEST(PaintingTest, ContextsAreHandlesThatCloseOnce) {
  const PLATFORM_HWND top = MakeSolid(kWsPopup, 0, 0, 0, 20, 20, Rgb(1, 2, 3));
  const Hdc hdc = GetDC(top);
  ASSERT_NE(DeviceContextOf(hdc), nullptr);
  // Only the first ReleaseDC returns 1; after that the handle maps to no context.
  EXPECT_EQ(ReleaseDC(top, hdc), 1);
  EXPECT_EQ(ReleaseDC(top, hdc), 0);
  EXPECT_EQ(DeviceContextOf(hdc), nullptr);
  // GetDC on a handle that is not a window returns 0.
  EXPECT_EQ(GetDC(0x7777), 0u);
}

TEST(PaintingTest, AScopedClientContextIsReleasedWithItsScope) {
  const PLATFORM_HWND top = MakeSolid(kWsPopup, 0, 0, 0, 20, 20, Rgb(1, 2, 3));
  Hdc hdc = 0;
  {
    // ClientDc gets the context when it is built and releases it when the scope ends; the copy in
    // hdc lets the test check the release afterwards.
    const ClientDc dc(top);
    hdc = dc.hdc();
    ASSERT_NE(dc.get(), nullptr);
    EXPECT_EQ(dc.get(), DeviceContextOf(hdc));
  }
  EXPECT_EQ(DeviceContextOf(hdc), nullptr);
  // For a non-window, ClientDc holds a zero handle and a null context.
  const ClientDc invalid(0x7777);
  EXPECT_EQ(invalid.hdc(), 0u);
  EXPECT_EQ(invalid.get(), nullptr);
}

TEST(PaintingTest, ObjectsSelectIntoContextsAndStockOnesSurviveDeletion) {
  const PLATFORM_HWND top = MakeSolid(kWsPopup, 0, 0, 0, 20, 20, Rgb(1, 2, 3));
  const Hdc hdc = GetDC(top);
  const Hgdiobj font = CreateFontIndirect({"Arial", 20, 700});
  const Hgdiobj brush = CreateSolidBrush(Rgb(9, 9, 9));
  ASSERT_NE(font, 0u);
  // SelectObject returns the object it replaced, so a fresh context starts with the default GUI
  // font and the white brush.
  EXPECT_EQ(SelectObject(hdc, font), GetStockObject(kDefaultGuiFont));
  EXPECT_EQ(DeviceContextOf(hdc)->font().metrics().height, 20);
  EXPECT_EQ(SelectObject(hdc, brush), GetStockObject(kWhiteBrush));
  EXPECT_EQ(SelectObject(hdc, GetStockObject(kNullBrush)), brush);
  // Selecting a handle that is no drawing object returns 0 and changes nothing.
  EXPECT_EQ(SelectObject(hdc, 0x4242), 0u);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));
  // Deleting a stock object reports success, yet the object stays usable, as the next check shows.
  EXPECT_TRUE(DeleteObject(GetStockObject(kNullBrush)));
  EXPECT_TRUE(BrushOf(GetStockObject(kNullBrush))->hollow);
  const Hgdiobj bitmap = CreateBitmapObject(*platform::gfx::Bitmap::Create(3, 2, 24));
  EXPECT_EQ(BitmapOf(bitmap)->width(), 3);
  // BitmapOf yields null for a handle of another kind, such as the font.
  EXPECT_EQ(BitmapOf(font), nullptr);
  ReleaseDC(top, hdc);
}

}  // namespace
