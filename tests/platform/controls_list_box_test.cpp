/*
 * Tests the "ListBox" window class hosted in a ControlParent. Covers adding, inserting and
 * deleting strings together with their item data, case-insensitive sorting, and selection that
 * follows its item. Also covers wrapping string searches, mouse clicks and double-clicks under a
 * manual clock, arrow keys, the top index and highlighted painting. The Add and Items helpers wrap
 * the string messages, and notices are drained through the parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_test_support.h"
#include "platform/base/clock.h"
#include "platform/ui/controls/list_box_control.h"
#include "platform/ui/input.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/painting.h"

namespace {

using namespace platform::ui;
using namespace controls_test;
namespace gfx = platform::gfx;

// Returns the index the string was placed at, or the control's error result.
intptr_t Add(PLATFORM_HWND list, const char* text) {
  return SendMessage(list, kLbAddString, 0, reinterpret_cast<intptr_t>(text));
}

// Reads each item by first asking its length, then fetching into a buffer one byte longer. It
// checks that kLbGetText returns that same length. The string of '?' only supplies the size.
std::vector<std::string> Items(PLATFORM_HWND list) {
  std::vector<std::string> items;
  const intptr_t count = SendMessage(list, kLbGetCount, 0, 0);
  for (intptr_t i = 0; i < count; ++i) {
    std::string text(static_cast<size_t>(SendMessage(list, kLbGetTextLen, i, 0)), '?');
    std::vector<char> buffer(text.size() + 1);
    EXPECT_EQ(SendMessage(list, kLbGetText, i, reinterpret_cast<intptr_t>(buffer.data())),
              static_cast<intptr_t>(text.size()));
    items.emplace_back(buffer.data());
  }
  return items;
}

TEST(ListBoxControlTest, AddsInsertsAndDeletesStringsWithTheirData) {
  ControlParent parent;
  const PLATFORM_HWND list = parent.Add("ListBox", "", 0, 10, 10, 100, 80, 1);
  EXPECT_EQ(Add(list, "b"), 0);
  EXPECT_EQ(Add(list, "c"), 1);
  EXPECT_EQ(SendMessage(list, kLbInsertString, 0, reinterpret_cast<intptr_t>("a")), 0);
  // An index of -1 appends, giving index 3; index 9 lies past the end and fails.
  EXPECT_EQ(SendMessage(list, kLbInsertString, static_cast<uintptr_t>(-1),
                        reinterpret_cast<intptr_t>("d")),
            3);
  EXPECT_EQ(SendMessage(list, kLbInsertString, 9, reinterpret_cast<intptr_t>("x")), kLbErr);
  EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "b", "c", "d"}));

  EXPECT_EQ(SendMessage(list, kLbSetItemData, 2, 77), kLbOkay);
  // Index 4 is out of range for four items.
  EXPECT_EQ(SendMessage(list, kLbSetItemData, 4, 77), kLbErr);
  // Deleting returns the remaining count, 3. Item "c" with data 77 moves from index 2 to 1.
  EXPECT_EQ(SendMessage(list, kLbDeleteString, 0, 0), 3);
  EXPECT_EQ(SendMessage(list, kLbGetItemData, 1, 0), 77) << "the data moves with its item";
  // With three items left, index 3 is out of range for delete, length and text alike.
  EXPECT_EQ(SendMessage(list, kLbDeleteString, 3, 0), kLbErr);
  EXPECT_EQ(SendMessage(list, kLbGetTextLen, 3, 0), kLbErr);
  char buffer[4] = "xyz";
  EXPECT_EQ(SendMessage(list, kLbGetText, 3, reinterpret_cast<intptr_t>(buffer)), kLbErr);
  SendMessage(list, kLbResetContent, 0, 0);
  EXPECT_EQ(SendMessage(list, kLbGetCount, 0, 0), 0);
}

// The order ignores case, and an equal string goes after the one already there: "APPLE" lands at
// 1, after "Apple" at 0.
TEST(ListBoxControlTest, SortedListPlacesStringsWithoutRegardToCase) {
  ControlParent parent;
  const PLATFORM_HWND list = parent.Add("ListBox", "", kLbsSort, 10, 10, 100, 80, 1);
  EXPECT_EQ(Add(list, "pear"), 0);
  EXPECT_EQ(Add(list, "Apple"), 0);
  EXPECT_EQ(Add(list, "banana"), 1);
  EXPECT_EQ(Add(list, "APPLE"), 1) << "after the equal one already there";
  EXPECT_EQ(Items(list), (std::vector<std::string>{"Apple", "APPLE", "banana", "pear"}));
}

// The selection follows its item. Inserting at 0 moves it from 1 to 2, deleting index 0 moves it
// back to 1, and deleting index 1 clears it. Selecting -1 returns kLbErr and also clears the
// selection.
TEST(ListBoxControlTest, SelectionStaysWithItsItem) {
  ControlParent parent;
  const PLATFORM_HWND list = parent.Add("ListBox", "", 0, 10, 10, 100, 80, 1);
  for (const char* text : {"a", "b", "c"})
    Add(list, text);
  EXPECT_EQ(SendMessage(list, kLbGetCurSel, 0, 0), kLbErr);
  EXPECT_EQ(SendMessage(list, kLbSetCurSel, 1, 0), 1);
  EXPECT_EQ(SendMessage(list, kLbSetCurSel, 5, 0), kLbErr);
  EXPECT_EQ(SendMessage(list, kLbGetCurSel, 0, 0), 1) << "unchanged by a bad index";
  SendMessage(list, kLbInsertString, 0, reinterpret_cast<intptr_t>("first"));
  EXPECT_EQ(SendMessage(list, kLbGetCurSel, 0, 0), 2);
  SendMessage(list, kLbDeleteString, 0, 0);
  EXPECT_EQ(SendMessage(list, kLbGetCurSel, 0, 0), 1);
  SendMessage(list, kLbDeleteString, 1, 0);
  EXPECT_EQ(SendMessage(list, kLbGetCurSel, 0, 0), kLbErr) << "its item is gone";
  SendMessage(list, kLbSetCurSel, 0, 0);
  EXPECT_EQ(SendMessage(list, kLbSetCurSel, static_cast<uintptr_t>(-1), 0), kLbErr);
  EXPECT_EQ(SendMessage(list, kLbGetCurSel, 0, 0), kLbErr);
  EXPECT_TRUE(parent.TakeNotices().empty()) << "no notifications for messages";
}

TEST(ListBoxControlTest, FindsStringsAfterAStartWrappingRound) {
  ControlParent parent;
  const PLATFORM_HWND list = parent.Add("ListBox", "", 0, 10, 10, 100, 80, 1);
  // The items become Texas (0), tex (1), Utah (2) and TEX (3).
  for (const char* text : {"Texas", "tex", "Utah", "TEX"})
    Add(list, text);
  struct Case {
    unsigned message;
    intptr_t after;
    const char* text;
    intptr_t found;
  };
  // The search starts after index "after", with -1 meaning from the start, and wraps round. Exact
  // "tex" after 3 wraps to 1. Prefix "TE" after 0 finds "tex" at 1. "Utah2" is longer than any
  // item and matches nothing.
  const Case cases[] = {
      {kLbFindStringExact, -1, "tex", 1}, {kLbFindStringExact, 1, "tex", 3},
      {kLbFindStringExact, 3, "tex", 1},  {kLbFindStringExact, -1, "te", kLbErr},
      {kLbFindString, -1, "te", 0},       {kLbFindString, 0, "TE", 1},
      {kLbFindString, -1, "u", 2},        {kLbFindString, -1, "Utah2", kLbErr},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(SendMessage(list, test.message, static_cast<uintptr_t>(test.after),
                          reinterpret_cast<intptr_t>(test.text)),
              test.found)
        << test.text << " after " << test.after;
  }
}

// The manual clock starts at 10000 ms so that click times are fixed. The first click on row 1, at
// y = height + 2, selects it and notifies. A second click within the pairing time reports only
// LBN_DBLCLK. After a 600 ms advance, the next click counts as a single click again.
TEST(ListBoxControlTest, ClicksSelectAndNotifyDoubleClicksToo) {
  platform::UseManualClock(10'000);
  ControlParent parent;
  const PLATFORM_HWND list = parent.Add("ListBox", "", kLbsNotify, 10, 10, 100, 80, 4);
  const PLATFORM_HWND quiet = parent.Add("ListBox", "", 0, 150, 10, 100, 80, 5);
  for (const char* text : {"a", "b", "c"}) {
    Add(list, text);
    Add(quiet, text);
  }
  const int height = static_cast<int>(SendMessage(list, kLbGetItemHeight, 0, 0));
  Click(list, 20, height + 2);
  EXPECT_EQ(SendMessage(list, kLbGetCurSel, 0, 0), 1);
  const auto notices = parent.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(SentOf(notices[0]), (Sent{kWmCommand, 4, kLbnSelChange, list}));
  Click(list, 20, height + 2);
  EXPECT_EQ(parent.TakeCodes(), (std::vector<unsigned>{kLbnDblClk}));
  platform::AdvanceClock(600);
  Click(list, 20, height + 2);
  EXPECT_EQ(parent.TakeCodes(), (std::vector<unsigned>{kLbnSelChange})) << "too late to pair";
  // y = 5 × height lies below the three items, so the click selects nothing and notifies nothing.
  Click(list, 20, 5 * height);
  EXPECT_TRUE(parent.TakeNotices().empty()) << "below the items";

  // The quiet list box has no kLbsNotify, so it changes its selection without notifying.
  Click(quiet, 20, 2 * height + 2);
  EXPECT_EQ(SendMessage(quiet, kLbGetCurSel, 0, 0), 2);
  EXPECT_TRUE(parent.TakeNotices().empty()) << "without LBS_NOTIFY";
}

// Down with no selection selects 0, End selects 2, Down at the last item stays at 2, and Up
// selects 1. Only the three moves that change the selection send codes.
TEST(ListBoxControlTest, ArrowKeysMoveTheSelection) {
  ControlParent parent;
  const PLATFORM_HWND list = parent.Add("ListBox", "", kLbsNotify, 10, 10, 100, 80, 1);
  for (const char* text : {"a", "b", "c"})
    Add(list, text);
  SetFocus(list);
  PressKey(kVkDown);
  EXPECT_EQ(SendMessage(list, kLbGetCurSel, 0, 0), 0);
  PressKey(kVkEnd);
  PressKey(kVkDown);
  EXPECT_EQ(SendMessage(list, kLbGetCurSel, 0, 0), 2);
  PressKey(kVkUp);
  EXPECT_EQ(SendMessage(list, kLbGetCurSel, 0, 0), 1);
  EXPECT_EQ(parent.TakeCodes(),
            (std::vector<unsigned>{kLbnSelChange, kLbnSelChange, kLbnSelChange}));
}

// With the top index at 1, item 2 is drawn in the second row, so its rectangle is {0, height, 100,
// 2 × height}. A top index of 4 is refused because only items 0 to 3 exist.
TEST(ListBoxControlTest, DrawsFromTheTopIndexWithTheSelectionHighlighted) {
  ControlParent parent;
  const PLATFORM_HWND list = parent.Add("ListBox", "", 0, 10, 10, 100, 80, 1);
  for (const char* text : {"a", "b", "c", "d"})
    Add(list, text);
  SendMessage(list, kLbSetCurSel, 2, 0);
  EXPECT_EQ(SendMessage(list, kLbSetTopIndex, 1, 0), kLbOkay);
  EXPECT_EQ(SendMessage(list, kLbGetTopIndex, 0, 0), 1);
  EXPECT_EQ(SendMessage(list, kLbSetTopIndex, 4, 0), kLbErr);
  gfx::Rect selected;
  EXPECT_EQ(SendMessage(list, kLbGetItemRect, 2, reinterpret_cast<intptr_t>(&selected)), kLbOkay);
  const int height = static_cast<int>(SendMessage(list, kLbGetItemHeight, 0, 0));
  EXPECT_EQ(selected, (gfx::Rect{0, height, 100, 2 * height}));
  const auto picture = Render(parent);
  // The second row is highlighted. The first row (item 1), the third row (item 3) and the space
  // below the items at y = 79 keep the window colour.
  EXPECT_EQ(PixelAt(picture, list, 90, height + 1), GetSysColor(kColorHighlight));
  EXPECT_EQ(PixelAt(picture, list, 90, 1), GetSysColor(kColorWindow));
  EXPECT_EQ(PixelAt(picture, list, 90, 2 * height + 1), GetSysColor(kColorWindow));
  EXPECT_EQ(PixelAt(picture, list, 90, 79), GetSysColor(kColorWindow));
}

}  // namespace
