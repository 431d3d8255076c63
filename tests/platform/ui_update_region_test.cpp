// What needs painting, and WM_PAINT from the message loop.
#include <gtest/gtest.h>

#include "platform/gfx/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/update_region.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "ui_recorder.h"

namespace {

using namespace platform::ui;
using platform::gfx::Rect;
using ui_test::MakeWindow;

// The boolean result is dropped; checks that need it call GetUpdateRect directly.
Rect UpdateRect(PLATFORM_HWND window, bool* erase = nullptr) {
  Rect rect;
  GetUpdateRect(window, &rect, erase);
  return rect;
}

TEST(UpdateRegionTest, InvalidPartsAccumulateAndReachOverlappedChildren) {
  const PLATFORM_HWND frame = MakeWindow(kWsPopup | kWsVisible, 0, 0, 0, 0, 200, 100);
  const PLATFORM_HWND child = MakeWindow(kWsChild | kWsVisible, frame, 1, 10, 10, 50, 20);
  // Pumping first clears any paint pending from creation.
  ui_test::PumpMessages();
  EXPECT_FALSE(GetUpdateRect(frame, nullptr, nullptr));

  const Rect corner{0, 0, 20, 20};
  ASSERT_TRUE(InvalidateRect(frame, &corner, false));
  bool erase = true;
  EXPECT_EQ(UpdateRect(frame, &erase), corner);
  EXPECT_FALSE(erase);
  // The child sits at (10, 10) in the frame, so the 20 by 20 corner covers its first 10 by 10
  // pixels, given in the child's own coordinates.
  EXPECT_EQ(UpdateRect(child), (Rect{0, 0, 10, 10})) << "the part of the child under it";

  const Rect beyond{150, 50, 400, 400};
  InvalidateRect(frame, &beyond, true);
  // The second rectangle is cut to the 200 by 100 frame and joined with the corner into one
  // bounding box; erase turns true because this call asked for it.
  EXPECT_EQ(UpdateRect(frame, &erase), (Rect{0, 0, 200, 100})) << "joined and clipped";
  EXPECT_TRUE(erase);

  const Rect part{0, 0, 5, 5};
  ValidateRect(frame, &part);
  EXPECT_TRUE(GetUpdateRect(frame, nullptr, nullptr)) << "a partial validation leaves it";
  const Rect all{-10, -10, 500, 500};
  ValidateRect(frame, &all);
  EXPECT_FALSE(GetUpdateRect(frame, nullptr, nullptr));
  EXPECT_FALSE(InvalidateRect(0xDEADBEEF, nullptr, false));
}

TEST(UpdateRegionTest, ParentsArePaintedBeforeChildrenAndHiddenWindowsNotAtAll) {
  const PLATFORM_HWND frame =
      MakeWindow(kWsPopup | kWsVisible | kWsClipChildren, 0, 0, 0, 0, 200, 100);
  const PLATFORM_HWND child = MakeWindow(kWsChild | kWsVisible, frame, 1, 10, 10, 50, 20);
  const PLATFORM_HWND hidden = MakeWindow(kWsChild, frame, 2, 10, 40, 50, 20);
  ui_test::PumpMessages();
  // The child is invalidated first and the frame last, yet the pump must deliver the frame's
  // WM_PAINT first.
  InvalidateRect(child, nullptr, false);
  InvalidateRect(hidden, nullptr, false);
  InvalidateRect(frame, nullptr, false);
  EXPECT_EQ(UpdateRect(child), (Rect{0, 0, 50, 20}));
  std::vector<PLATFORM_HWND> painted;
  for (const Msg& msg : ui_test::PumpMessages()) {
    EXPECT_EQ(msg.message, kWmPaint);
    painted.push_back(msg.hwnd);
  }
  EXPECT_EQ(painted, (std::vector<PLATFORM_HWND>{frame, child}));
  // The hidden child gets no WM_PAINT, but its update region stays.
  EXPECT_TRUE(GetUpdateRect(hidden, nullptr, nullptr));

  ShowWindow(hidden, kSwShowNa);
  // Drops the messages from showing, so only the paint below is counted.
  ui_test::TakeLog();
  // UpdateWindow hands WM_PAINT straight to the procedure, so the log holds it without pumping.
  EXPECT_TRUE(UpdateWindow(hidden));
  EXPECT_EQ(ui_test::TakeMessages({kWmPaint}).size(), 1u) << "sent at once";
  EXPECT_TRUE(UpdateWindow(hidden));
  EXPECT_TRUE(ui_test::TakeMessages({kWmPaint}).empty()) << "nothing left to paint";
}

}  // namespace
