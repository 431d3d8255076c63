// Rectangles, frames, placement messages and coordinate conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/gfx/geometry.h"
#include "platform/ui/input.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window.h"
#include "platform/ui/window_coordinates.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"
#include "ui_recorder.h"

namespace {

using namespace platform::ui;
using platform::gfx::Point;
using platform::gfx::Rect;
using ui_test::MakeWindow;

// Wraps GetWindowRect so that every call also checks the handle was accepted.
Rect WindowRect(PLATFORM_HWND window) {
  Rect rect;
  EXPECT_TRUE(GetWindowRect(window, &rect));
  return rect;
}

Rect ClientRect(PLATFORM_HWND window) {
  Rect rect;
  EXPECT_TRUE(GetClientRect(window, &rect));
  return rect;
}

// An unknown index such as 12345 returns 0.
TEST(WindowGeometryTest, SystemMetricsAreTheDocumentedClassicValues) {
  const struct {
    int index;
    int value;
  } cases[] = {{kSmCxScreen, 1920}, {kSmCyScreen, 1080}, {kSmCyCaption, 18}, {kSmCxBorder, 1},
               {kSmCyBorder, 1},    {kSmCxDlgFrame, 3},  {kSmCyDlgFrame, 3}, {kSmCxFrame, 4},
               {kSmCyFrame, 4},     {kSmCySize, 18},     {kSmCxIcon, 32},    {kSmCyIcon, 32},
               {kSmCxVScroll, 16},  {kSmCyMenu, 19},     {kSmCxEdge, 2},     {12345, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
}

TEST(WindowGeometryTest, TheClientAreaIsTheOuterRectangleLessTheFrameOfTheStyle) {
  // Worked frames: a border takes 1 from each side, a dialog frame 3, a thick frame 4, and a
  // client edge 2 more; a caption adds 18 at the top (71 = 50 + 3 + 18), and scroll bars take 16
  // off the right and bottom (384 = 400 - 16).
  const struct {
    uint32_t style;
    uint32_t ex_style;
    Rect client;  // within a 300 x 200 window at (100, 50), in screen coordinates
  } cases[] = {
      {kWsPopup, 0, {100, 50, 400, 250}},
      {kWsPopup | kWsBorder, 0, {101, 51, 399, 249}},
      {kWsPopup | kWsCaption, 0, {103, 71, 397, 247}},
      {kWsPopup | kWsCaption | kWsSysMenu, kWsExDlgModalFrame, {103, 71, 397, 247}},
      {kWsPopup, kWsExDlgModalFrame, {103, 53, 397, 247}},
      {kWsPopup | kWsThickFrame | kWsCaption, 0, {104, 72, 396, 246}},
      {kWsOverlapped, 0, {103, 71, 397, 247}},  // overlapped windows always get a caption
      {kWsPopup | kWsBorder, kWsExClientEdge, {103, 53, 397, 247}},
      {kWsPopup | kWsVScroll | kWsHScroll, 0, {100, 50, 384, 234}},
  };
  for (const auto& c : cases) {
    const PLATFORM_HWND window = MakeWindow(c.style, 0, 0, 100, 50, 300, 200, "", c.ex_style);
    SCOPED_TRACE(c.style);
    EXPECT_EQ(WindowRect(window), (Rect{100, 50, 400, 250}));
    Point corner{0, 0};
    ClientToScreen(window, &corner);
    const Rect client = ClientRect(window);
    // GetClientRect starts at (0, 0), so its right and bottom are the client's size; added to the
    // client's screen corner they give the screen rectangle to compare.
    EXPECT_EQ((Rect{corner.x, corner.y, corner.x + client.right, corner.y + client.bottom}),
              c.client);
    if ((c.style & (kWsVScroll | kWsHScroll)) == 0) {
      Rect adjusted = c.client;
      // kWsOverlapped carries no caption bit yet still gets a caption, so kWsCaption is added for
      // every non-popup style before asking for the outer rectangle.
      AdjustWindowRectEx(&adjusted, c.style | ((c.style & kWsPopup) ? 0 : kWsCaption), false,
                         c.ex_style);
      EXPECT_EQ(adjusted, (Rect{100, 50, 400, 250})) << "AdjustWindowRectEx is the inverse";
    }
  }
  // A null rectangle makes the call fail.
  EXPECT_FALSE(AdjustWindowRectEx(nullptr, 0, false, 0));
}

TEST(WindowGeometryTest, DefaultPlacementSizesOverlappedWindowsOnly) {
  // kCwUseDefault as x and width gives an overlapped window three quarters of the 1920 by 1080
  // screen at the origin, ignoring the given y and height of 5, while a popup gets an empty
  // rectangle.
  const PLATFORM_HWND frame =
      MakeWindow(kWsOverlappedWindow, 0, 0, kCwUseDefault, 5, kCwUseDefault, 5);
  EXPECT_EQ(WindowRect(frame), (Rect{0, 0, 1440, 810}));
  const PLATFORM_HWND popup = MakeWindow(kWsPopup, 0, 0, kCwUseDefault, 5, kCwUseDefault, 5);
  EXPECT_EQ(WindowRect(popup), (Rect{0, 0, 0, 0}));
}

TEST(WindowGeometryTest, ChildCoordinatesAreRelativeToTheParentsClientArea) {
  const PLATFORM_HWND frame = MakeWindow(kWsPopup | kWsCaption, 0, 0, 100, 50, 400, 300);
  const PLATFORM_HWND panel = MakeWindow(kWsChild | kWsBorder, frame, 0, 10, 20, 200, 100);
  const PLATFORM_HWND button = MakeWindow(kWsChild, panel, 0, 5, 6, 50, 20);
  // frame client at (103, 71); panel outer at (113, 91), client at (114, 92).
  EXPECT_EQ(WindowRect(panel), (Rect{113, 91, 313, 191}));
  EXPECT_EQ(WindowRect(button), (Rect{119, 98, 169, 118}));
  Point point{0, 0};
  ASSERT_TRUE(ClientToScreen(button, &point));
  EXPECT_EQ(point, (Point{119, 98}));
  ASSERT_TRUE(ScreenToClient(panel, &point));
  EXPECT_EQ(point, (Point{5, 6}));

  // Mapping from the button to the frame adds (16, 27), the button's screen corner (119, 98) less
  // the frame's client corner (103, 71); the return value holds that offset, x in the low word and
  // y in the high word.
  Point points[2] = {{0, 0}, {-1, 3}};
  const int offset = MapWindowPoints(button, frame, points, 2);
  EXPECT_EQ(points[0], (Point{16, 27}));
  EXPECT_EQ(points[1], (Point{15, 30}));
  EXPECT_EQ(GetXLparam(offset), 16);
  EXPECT_EQ(GetYLparam(offset), 27);
  Rect rect{0, 0, 10, 10};
  // Mapping from the screen (handle 0) to the frame subtracts the frame's client corner.
  MapWindowPoints(0, frame, &rect);
  EXPECT_EQ(rect, (Rect{-103, -71, -93, -61}));
  // An unknown handle or a null point array maps nothing and returns 0.
  EXPECT_EQ(MapWindowPoints(button, 0xDEADBEEF, points, 2), 0);
  EXPECT_EQ(MapWindowPoints(button, frame, nullptr, 1), 0);
  EXPECT_FALSE(ClientToScreen(button, nullptr));
  EXPECT_FALSE(ScreenToClient(0, &point));
  EXPECT_EQ(WindowRect(GetDesktopWindow()), (Rect{0, 0, 1920, 1080}));
}

TEST(WindowGeometryTest, ExtremePlacementsSaturateInsteadOfOverflowing) {
  // Two hundred nested children, each placed and sized at the int maximum, would overflow if
  // offsets were summed plainly; corners are expected to stop at the maximum instead.
  constexpr int kMax = std::numeric_limits<int>::max();
  PLATFORM_HWND window = MakeWindow(kWsPopup | kWsVisible, 0, 0, kMax, kMax, kMax, kMax);
  for (int level = 0; level < 200; ++level)
    window = MakeWindow(kWsChild | kWsVisible, window, 0, kMax, kMax, kMax, kMax);
  Point corner{0, 0};
  ASSERT_TRUE(ClientToScreen(window, &corner));
  EXPECT_EQ(corner, (Point{kMax, kMax}));
  ASSERT_TRUE(ScreenToClient(window, &corner));
  // With capture set, the click at (5, 5) is delivered to the deepest window even though no window
  // lies there, as the WindowFromPoint check confirms.
  SetCapture(window);
  SendMouseInput(MouseInput::kLeftDown, 5, 5);
  const std::vector<Msg> taken = ui_test::PumpMessages();
  const auto click = std::find_if(taken.begin(), taken.end(),
                                  [](const Msg& msg) { return msg.message == kWmLButtonDown; });
  ASSERT_NE(click, taken.end());
  EXPECT_EQ(click->hwnd, window);
  EXPECT_EQ(WindowFromPoint({5, 5}), 0u);
}

// Records each message, then halves the requested width in WM_WINDOWPOSCHANGING before the default
// handling applies it.
intptr_t HalvingProc(PLATFORM_HWND hwnd, unsigned message, uintptr_t wparam, intptr_t lparam) {
  ui_test::Record(hwnd, message, wparam, lparam);
  if (message == kWmWindowPosChanging) {
    auto* pos = reinterpret_cast<WindowPos*>(lparam);
    pos->cx /= 2;
  }
  return DefWindowProc(hwnd, message, wparam, lparam);
}

TEST(WindowGeometryTest, PlacementChangesAreAnnouncedAndMayBeAltered) {
  ASSERT_NE(RegisterClass({0, HalvingProc, 0, "Halving"}), 0);
  const PLATFORM_HWND frame = MakeWindow(kWsPopup);
  const PLATFORM_HWND child =
      CreateWindowEx(0, "Halving", "", kWsChild | kWsBorder, 0, 0, 10, 10, frame, 0, nullptr);
  ui_test::TakeLog();

  // Moving to (30, 40) at 100 by 60: the width is halved to 50, WM_MOVE reports the client corner
  // (31, 41) inside the 1-pixel border, and WM_SIZE reports the client size of 48 by 58.
  ASSERT_TRUE(MoveWindow(child, 30, 40, 100, 60, true));
  std::vector<ui_test::Recorded> log = ui_test::TakeLog();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].message, kWmWindowPosChanging);
  EXPECT_EQ(log[1].message, kWmWindowPosChanged);
  EXPECT_EQ(log[2].message, kWmMove);
  EXPECT_EQ(log[2].lparam, MakeLparam(31, 41)) << "the client area's position";
  EXPECT_EQ(log[3].message, kWmSize);
  EXPECT_EQ(log[3].wparam, kSizeRestored);
  EXPECT_EQ(log[3].lparam, MakeLparam(48, 58)) << "half the width, less the border";
  EXPECT_EQ(WindowRect(child).width(), 50);

  // Moving from x 30 to 35 without resizing sends WM_MOVE but no WM_SIZE.
  SetWindowPos(child, 0, 35, 40, 0, 0, kSwpNoSize | kSwpNoZOrder);
  EXPECT_EQ(ui_test::TakeMessages({kWmMove, kWmSize}).size(), 1u) << "moved, not sized";
  SetWindowPos(child, 0, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize | kSwpNoZOrder);
  EXPECT_TRUE(ui_test::TakeLog().empty()) << "a call that changes nothing sends nothing";
  EXPECT_FALSE(SetWindowPos(GetDesktopWindow(), 0, 1, 1, 1, 1, kSwpNoZOrder));
}

TEST(WindowGeometryTest, SizesAreHeldWithinTheTrackingSizesOfSizableWindows) {
  // A sizable window is held to its tracking sizes: 1928 wide, the 1920 screen plus a 4-pixel
  // frame on each side, and at least 27 high; asking for 40000 stops at 1928 by 1088.
  const PLATFORM_HWND frame = MakeWindow(kWsOverlappedWindow, 0, 0, 0, 0, 50000, 5);
  EXPECT_EQ(WindowRect(frame), (Rect{0, 0, 1928, 27}));
  MoveWindow(frame, 0, 0, 40000, 40000, true);
  EXPECT_EQ(WindowRect(frame), (Rect{0, 0, 1928, 1088}));
  const PLATFORM_HWND popup = MakeWindow(kWsPopup, 0, 0, 0, 0, 5000, 5);
  EXPECT_EQ(WindowRect(popup), (Rect{0, 0, 5000, 5})) << "a fixed popup is not held";
  // A width of -5 is raised to 0, and a height of 1 << 30 stays positive.
  const PLATFORM_HWND odd = MakeWindow(kWsPopup, 0, 0, 0, 0, -5, 1 << 30);
  EXPECT_EQ(WindowRect(odd).width(), 0) << "negative sizes count as 0";
  EXPECT_GT(WindowRect(odd).height(), 0);
}

intptr_t LargeTrackingProc(PLATFORM_HWND hwnd, unsigned message, uintptr_t wparam,
                           intptr_t lparam) {
  // Answers WM_GETMINMAXINFO itself, raising the largest size and tracking size to 32000, and
  // returns without calling the default handling.
  if (message == kWmGetMinMaxInfo) {
    auto* info = reinterpret_cast<MinMaxInfo*>(lparam);
    info->max_size = {32000, 32000};
    info->max_track_size = {32000, 32000};
    return 1;
  }
  return DefWindowProc(hwnd, message, wparam, lparam);
}

TEST(WindowGeometryTest, AProcedureCanLiftTheTrackingLimit) {
  const PLATFORM_HWND frame = MakeWindow(kWsOverlappedWindow);
  // The procedure is swapped in after creation, so only later placements ask it for limits.
  SetWindowLongPtr(frame, kGwlpWndProc, reinterpret_cast<intptr_t>(&LargeTrackingProc));
  MoveWindow(frame, 0, 0, 30000, 20000, true);
  EXPECT_EQ(WindowRect(frame), (Rect{0, 0, 30000, 20000}));
  ShowWindow(frame, kSwMaximize);
  // Maximising uses the procedure's 32000 size, with the corner at (-4, -4) so the 4-pixel frame
  // lies off the screen.
  EXPECT_EQ(WindowRect(frame), (Rect{-4, -4, 31996, 31996}));
}

TEST(WindowGeometryTest, MinimiseMaximiseAndRestore) {
  const PLATFORM_HWND frame = MakeWindow(kWsOverlappedWindow, 0, 0, 50, 60, 400, 300);
  const PLATFORM_HWND child = MakeWindow(kWsChild | kWsThickFrame, frame);
  ui_test::TakeLog();

  // ShowWindow returns whether the window was visible before; the new frame was hidden, so the
  // result is false, and the maximised rectangle puts the 4-pixel frame just past each edge.
  EXPECT_FALSE(ShowWindow(frame, kSwShowMaximized));
  EXPECT_TRUE(IsZoomed(frame));
  EXPECT_EQ(WindowRect(frame), (Rect{-4, -4, 1924, 1084}));
  bool sized_maximized = false;
  for (const ui_test::Recorded& entry : ui_test::TakeLog())
    sized_maximized |=
        entry.hwnd == frame && entry.message == kWmSize && entry.wparam == kSizeMaximized;
  EXPECT_TRUE(sized_maximized);

  ShowWindow(frame, kSwMinimize);
  EXPECT_TRUE(IsIconic(frame));
  EXPECT_FALSE(IsZoomed(frame));
  // Minimised windows are parked at (-32000, -32000) with a 160 by 24 rectangle; restore brings
  // back the rectangle from before maximising and returns true because the window was visible.
  EXPECT_EQ(WindowRect(frame), (Rect{-32000, -32000, -31840, -31976}));
  EXPECT_TRUE(ShowWindow(frame, kSwRestore));
  EXPECT_EQ(WindowRect(frame), (Rect{50, 60, 450, 360}));

  // The child's thick frame lies outside the parent's client area, so its client corner lands at
  // the parent's (0, 0).
  ShowWindow(child, kSwMaximize);
  Rect parent_client = ClientRect(frame);
  Point corner{0, 0};
  ClientToScreen(child, &corner);
  ScreenToClient(frame, &corner);
  EXPECT_EQ(corner, (Point{0, 0})) << "a maximised child's client area fills its parent's";
  EXPECT_EQ(ClientRect(child), parent_client);
  EXPECT_FALSE(ShowWindow(frame, 99));
}

TEST(WindowGeometryTest, VisibilityDependsOnAncestors) {
  const PLATFORM_HWND frame = MakeWindow(kWsPopup);
  // The child has the visible style, but its parent is hidden, so it counts as not visible.
  const PLATFORM_HWND child = MakeWindow(kWsChild | kWsVisible, frame);
  EXPECT_FALSE(IsWindowVisible(child));
  ui_test::TakeLog();
  // Showing the hidden frame returns false, its previous state, and exactly one WM_SHOWWINDOW is
  // taken; hiding it twice returns true and then false.
  EXPECT_FALSE(ShowWindow(frame, kSwShowNa));
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_EQ(ui_test::TakeMessages({kWmShowWindow}).size(), 1u);
  EXPECT_TRUE(ShowWindow(frame, kSwHide));
  EXPECT_FALSE(IsWindowVisible(child));
  EXPECT_FALSE(ShowWindow(frame, kSwHide));
  EXPECT_TRUE(IsWindowVisible(GetDesktopWindow()));
}

TEST(WindowGeometryTest, TheMenuBarTakesItsHeightFromTheClientArea) {
  const PLATFORM_HWND frame = MakeWindow(kWsPopup | kWsCaption, 0, 0, 0, 0, 300, 200);
  const MenuHandle bar = CreateMenu();
  ui_test::TakeLog();
  ASSERT_TRUE(SetMenu(frame, bar));
  // The bar takes the 19-pixel menu height: 300 less two 3-pixel frames gives 294 wide, and 200
  // less frames, caption and menu gives 157 high, announced with one WM_SIZE.
  EXPECT_EQ(ClientRect(frame), (Rect{0, 0, 294, 200 - 6 - 18 - 19}));
  EXPECT_EQ(ui_test::TakeMessages({kWmSize}).size(), 1u);
  // A menu handle passed at creation counts too: the frameless 100 by 100 popup keeps 81 rows.
  const PLATFORM_HWND framed_with_menu =
      CreateWindowEx(0, "Recorder", "", kWsPopup, 0, 0, 100, 100, 0, CreateMenu(), nullptr);
  EXPECT_EQ(ClientRect(framed_with_menu), (Rect{0, 0, 100, 81}));
}

TEST(WindowGeometryTest, HitTestingFindsTheTopmostVisibleEnabledWindow) {
  const PLATFORM_HWND back = MakeWindow(kWsPopup | kWsVisible, 0, 0, 0, 0, 500, 500);
  const PLATFORM_HWND front =
      MakeWindow(kWsPopup | kWsVisible | kWsCaption, 0, 0, 100, 100, 200, 200);
  const PLATFORM_HWND button = MakeWindow(kWsChild | kWsVisible, front, 1, 10, 10, 50, 20);
  const PLATFORM_HWND hidden = MakeWindow(kWsChild, front, 2, 100, 10, 50, 20);
  const PLATFORM_HWND disabled =
      MakeWindow(kWsChild | kWsVisible | kWsDisabled, front, 3, 10, 100, 50, 20);
  // front's client area starts at (103, 121).
  const struct {
    Point screen;
    PLATFORM_HWND expected;
  } cases[] = {
      {{120, 135}, button}, {{115, 125}, front}, {{210, 135}, front},  // hidden child skipped
      {{120, 225}, front},                                             // disabled child
      {{150, 105}, front},                                             // caption
      {{50, 50}, back},     {{700, 700}, 0},
  };
  // Worked cases: the button spans screen (113, 131) to (163, 151); the hidden child would cover x
  // 203 to 253 and the disabled one y 221 to 241, yet both points resolve to front, as does the
  // caption, while (700, 700) lies outside every window.
  for (const auto& c : cases)
    EXPECT_EQ(WindowFromPoint(c.screen), c.expected) << c.screen.x << "," << c.screen.y;

  // ChildWindowFromPoint takes front's client coordinates and skips no child by default; the Ex
  // flags skip invisible or disabled children and fall back to front, and a point outside the
  // client area or an unknown parent gives 0.
  EXPECT_EQ(ChildWindowFromPoint(front, {110, 15}), hidden) << "no child is skipped";
  EXPECT_EQ(ChildWindowFromPointEx(front, {110, 15}, kCwpSkipInvisible), front);
  EXPECT_EQ(ChildWindowFromPoint(front, {15, 105}), disabled);
  EXPECT_EQ(ChildWindowFromPointEx(front, {15, 105}, kCwpSkipDisabled), front);
  EXPECT_EQ(ChildWindowFromPoint(front, {-1, 5}), 0u);
  EXPECT_EQ(ChildWindowFromPoint(0xDEADBEEF, {1, 1}), 0u);
}

}  // namespace
