/*
 * Drives the tab control through TCM messages, clicks and arrow keys. The tests check how
 * insertion and deletion keep the selection on its tab, how tabs are laid out above a display area
 * that kTcmAdjustRect converts both ways, the ask-then-tell notice pair that a parent can veto,
 * and which tab is drawn raised. MakeTabs creates the control with id 6 and appends three tabs of
 * different text lengths.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls_test_support.h"
#include "platform/ui/controls/tab_control.h"
#include "platform/ui/input.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/painting.h"

namespace {

using namespace platform::ui;
using namespace controls_test;
namespace gfx = platform::gfx;

// An index past the end appends the tab; the return value is the new tab's index, or -1 on
// failure.
intptr_t InsertTab(PLATFORM_HWND tabs, uintptr_t index, const char* text) {
  TcItem item{kTcifText, 0, 0, const_cast<char*>(text)};
  return SendMessage(tabs, kTcmInsertItem, index, reinterpret_cast<intptr_t>(&item));
}

intptr_t Selected(PLATFORM_HWND tabs) {
  return SendMessage(tabs, kTcmGetCurSel, 0, 0);
}

gfx::Rect TabRect(PLATFORM_HWND tabs, int index) {
  gfx::Rect rect;
  EXPECT_EQ(SendMessage(tabs, kTcmGetItemRect, static_cast<uintptr_t>(index),
                        reinterpret_cast<intptr_t>(&rect)),
            1);
  return rect;
}

PLATFORM_HWND MakeTabs(ControlParent& parent) {
  const PLATFORM_HWND tabs = parent.Add("SysTabControl32", "", 0, 10, 10, 280, 150, 6);
  for (const char* name : {"General", "Imagery", "Advanced"})
    InsertTab(tabs, 99, name);
  return tabs;
}

TEST(TabControlTest, FirstTabIsSelectedAndTheSelectionStaysWithItsTab) {
  ControlParent parent;
  const PLATFORM_HWND tabs = parent.Add("SysTabControl32", "", 0, 10, 10, 280, 150, 6);
  EXPECT_EQ(Selected(tabs), -1);
  // Index 5 on an empty control inserts at 0, and the first tab becomes selected.
  EXPECT_EQ(InsertTab(tabs, 5, "b"), 0);
  EXPECT_EQ(Selected(tabs), 0);
  // Inserting before "b" moves the selection index from 0 to 1, so it stays on "b".
  EXPECT_EQ(InsertTab(tabs, 0, "a"), 0);
  EXPECT_EQ(Selected(tabs), 1) << "still on 'b'";
  // An index of -1 and a null item are both refused with -1.
  EXPECT_EQ(InsertTab(tabs, static_cast<uintptr_t>(-1), "x"), -1);
  EXPECT_EQ(SendMessage(tabs, kTcmInsertItem, 0, 0), -1);
  EXPECT_EQ(SendMessage(tabs, kTcmGetItemCount, 0, 0), 2);
  // kTcmSetCurSel returns the previous selection (1). An out-of-range index returns -1 and leaves
  // the selection at 0.
  EXPECT_EQ(SendMessage(tabs, kTcmSetCurSel, 0, 0), 1);
  EXPECT_EQ(SendMessage(tabs, kTcmSetCurSel, 7, 0), -1);
  EXPECT_EQ(Selected(tabs), 0);
  char text[8];
  TcItem read{kTcifText, 0, 0, text, sizeof text};
  EXPECT_EQ(SendMessage(tabs, kTcmGetItem, 1, reinterpret_cast<intptr_t>(&read)), 1);
  EXPECT_STREQ(text, "b");
  // Deleting the selected tab leaves no selection.
  EXPECT_EQ(SendMessage(tabs, kTcmDeleteItem, 0, 0), 1);
  EXPECT_EQ(Selected(tabs), -1) << "the selected tab is gone";
  EXPECT_EQ(SendMessage(tabs, kTcmDeleteAllItems, 0, 0), 1);
  EXPECT_EQ(SendMessage(tabs, kTcmGetItemCount, 0, 0), 0);
  EXPECT_TRUE(parent.TakeNotices().empty()) << "messages do not notify";
}

TEST(TabControlTest, TabsLieSideBySideAboveTheDisplayArea) {
  ControlParent parent;
  const PLATFORM_HWND tabs = MakeTabs(parent);
  const gfx::Rect first = TabRect(tabs, 0), second = TabRect(tabs, 1), third = TabRect(tabs, 2);
  EXPECT_EQ(first.right, second.left);
  EXPECT_EQ(second.right, third.left);
  EXPECT_GT(third.width(), second.width()) << "'Advanced' is the longer text";
  gfx::Rect area{0, 0, 280, 150};
  // wparam 0 turns the window rectangle into the display area, below the tabs and inside the
  // frame. wparam 1 turns it back, giving exactly the original rectangle.
  SendMessage(tabs, kTcmAdjustRect, 0, reinterpret_cast<intptr_t>(&area));
  EXPECT_GT(area.top, first.bottom);
  EXPECT_GT(area.left, 0);
  EXPECT_LT(area.right, 280);
  EXPECT_LT(area.bottom, 150);
  SendMessage(tabs, kTcmAdjustRect, 1, reinterpret_cast<intptr_t>(&area));
  EXPECT_EQ(area, (gfx::Rect{0, 0, 280, 150}));
  gfx::Rect none;
  // There is no tab 3, so the call fails with 0.
  EXPECT_EQ(SendMessage(tabs, kTcmGetItemRect, 3, reinterpret_cast<intptr_t>(&none)), 0);
}

TEST(TabControlTest, ClickOnAnotherTabAsksThenTellsTheParent) {
  ControlParent parent;
  const PLATFORM_HWND tabs = MakeTabs(parent);
  const gfx::Rect second = TabRect(tabs, 1);
  Click(tabs, second.left + 5, second.top + 5);
  EXPECT_EQ(Selected(tabs), 1);
  const auto notices = parent.TakeNotices();
  ASSERT_EQ(notices.size(), 2u);
  // Both notices are WM_NOTIFY from control id 6: TCN_SELCHANGING first, TCN_SELCHANGE after the
  // selection moved.
  EXPECT_EQ(SentOf(notices[0]), (Sent{kWmNotify, 6, kTcnSelChanging, tabs}));
  EXPECT_EQ(SentOf(notices[1]), (Sent{kWmNotify, 6, kTcnSelChange, tabs}));
  Click(tabs, second.left + 5, second.top + 5);
  EXPECT_TRUE(parent.TakeNotices().empty()) << "already selected";
  // (150, 100) lies in the display area, not on a tab.
  Click(tabs, 150, 100);
  EXPECT_TRUE(parent.TakeNotices().empty()) << "the display area";

  // A nonzero answer to TCN_SELCHANGING vetoes the switch, so no TCN_SELCHANGE follows.
  parent.SetAnswer(kWmNotify, [](uintptr_t, intptr_t lparam) -> std::optional<intptr_t> {
    return reinterpret_cast<const NmHdr*>(lparam)->code == kTcnSelChanging ? 1 : 0;
  });
  const gfx::Rect third = TabRect(tabs, 2);
  Click(tabs, third.left + 5, third.top + 5);
  EXPECT_EQ(Selected(tabs), 1) << "the parent kept the page";
  EXPECT_EQ(parent.TakeCodes(), (std::vector<unsigned>{kTcnSelChanging}));
}

TEST(TabControlTest, ArrowKeysMoveToTheNeighbouringTab) {
  ControlParent parent;
  const PLATFORM_HWND tabs = MakeTabs(parent);
  SetFocus(tabs);
  PressKey(kVkRight);
  PressKey(kVkRight);
  PressKey(kVkRight);
  EXPECT_EQ(Selected(tabs), 2);
  PressKey(kVkLeft);
  EXPECT_EQ(Selected(tabs), 1);
  // Right, right from tab 0 reaches tab 2, the third right is stopped at the last tab, and left
  // returns to tab 1. The three moves send two notices each, which makes 6.
  EXPECT_EQ(parent.TakeCodes().size(), 6u);
}

TEST(TabControlTest, SelectedTabStandsAboveTheOthers) {
  ControlParent parent;
  const PLATFORM_HWND tabs = MakeTabs(parent);
  SendMessage(tabs, kTcmSetCurSel, 1, 0);
  const auto picture = Render(parent);
  const gfx::Rect first = TabRect(tabs, 0), second = TabRect(tabs, 1);
  // The selected tab reaches row 0 (highlight), while an unselected tab shows face colour there
  // and starts its highlight at its own top.
  EXPECT_EQ(PixelAt(picture, tabs, second.left + 10, 0), GetSysColor(kColor3dHilight));
  EXPECT_EQ(PixelAt(picture, tabs, first.left + 10, 0), GetSysColor(kColor3dFace));
  EXPECT_EQ(PixelAt(picture, tabs, first.left + 10, first.top), GetSysColor(kColor3dHilight));
  // The frame of the display area is open below the selected tab only.
  EXPECT_EQ(PixelAt(picture, tabs, first.left + 10, first.bottom + 1),
            GetSysColor(kColor3dHilight));
  EXPECT_EQ(PixelAt(picture, tabs, second.left + 10, second.bottom + 1), GetSysColor(kColor3dFace));
  EXPECT_GT(DarkPixels(picture, tabs, second), 10) << "its text";
}

}  // namespace
