/*
 * Tests the "Edit" window class hosted in a ControlParent. Text is entered as WM_CHAR messages, by
 * SetWindowText or by replacing the selection. The tests then read it back with the helpers below,
 * along with the selection, the modify flag, the limit, the dialog codes and rendered pixels.
 * Notices are drained through the parent after each step. Styles such as read-only, password and
 * multiline are set at creation and switched later by messages.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls_test_support.h"
#include "platform/ui/controls/dialog_codes.h"
#include "platform/ui/controls/edit_control.h"
#include "platform/ui/input.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/painting.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"

namespace {

using namespace platform::ui;
using namespace controls_test;

// The buffer is zeroed so the result ends properly even if nothing is copied. Texts longer than
// 255 characters would be cut off.
std::string TextOf(PLATFORM_HWND window) {
  char buffer[256] = {};
  GetWindowText(window, buffer, sizeof buffer);
  return buffer;
}

// Each byte is cast to unsigned char so that values above 127 do not sign-extend into a huge
// wparam.
void Type(PLATFORM_HWND edit, std::string_view text) {
  for (const char c : text)
    SendMessage(edit, kWmChar, static_cast<unsigned char>(c), 1);
}

// Both out-parameters start at 99, so a handler that fails to write them shows up. The packed
// return value must match the two out-parameters.
std::pair<uint32_t, uint32_t> Selection(PLATFORM_HWND edit) {
  uint32_t start = 99, end = 99;
  const intptr_t packed = SendMessage(edit, kEmGetSel, reinterpret_cast<uintptr_t>(&start),
                                      reinterpret_cast<intptr_t>(&end));
  EXPECT_EQ(packed, MakeLparam(static_cast<int>(start), static_cast<int>(end)));
  return {start, end};
}

// "a", "b" and backspace each give one change, and each change sends EN_UPDATE then EN_CHANGE.
// That makes 3 × 2 = 6 notices, with updates at even positions. The control characters \x01 and
// \x1b add nothing.
TEST(EditControlTest, TypingAndBackspaceChangeTheTextAndNotifyEachChange) {
  ControlParent parent;
  const PLATFORM_HWND edit = parent.Add("Edit", "", 0, 10, 10, 120, 20, 9);
  Type(edit, "ab");
  EXPECT_EQ(TextOf(edit), "ab");
  Type(edit, "\b");
  EXPECT_EQ(TextOf(edit), "a");
  Type(edit, "\x01\x1b");  // control characters type nothing
  EXPECT_EQ(TextOf(edit), "a");
  const auto notices = parent.TakeNotices();
  ASSERT_EQ(notices.size(), 6u);
  for (size_t i = 0; i < notices.size(); ++i) {
    EXPECT_EQ(SentOf(notices[i]), (Sent{kWmCommand, 9, i % 2 == 0 ? kEnUpdate : kEnChange, edit}));
  }
  EXPECT_EQ(SendMessage(edit, kEmGetModify, 0, 0), 1);
}

// Creating the control with text sends no notice. SetWindowText does notify, clears the modify
// flag set by typing, and puts the caret at 5, the end of "hello".
TEST(EditControlTest, SetTextNotifiesClearsTheModifiedFlagAndPutsTheCaretAtTheEnd) {
  ControlParent parent;
  const PLATFORM_HWND edit = parent.Add("Edit", "start", 0, 10, 10, 120, 20, 1);
  EXPECT_TRUE(parent.TakeNotices().empty()) << "creation with a text is no change";
  Type(edit, "x");
  parent.TakeNotices();
  EXPECT_TRUE(SetWindowText(edit, "hello"));
  EXPECT_EQ(parent.TakeCodes(), (std::vector<unsigned>{kEnUpdate, kEnChange}));
  EXPECT_EQ(SendMessage(edit, kEmGetModify, 0, 0), 0);
  EXPECT_EQ(Selection(edit), (std::pair<uint32_t, uint32_t>{5, 5}));
  Type(edit, "!");
  EXPECT_EQ(TextOf(edit), "hello!");
  EXPECT_EQ(GetWindowTextLength(edit), 6);
}

TEST(EditControlTest, SelectionFollowsSetSelAndTypingReplacesIt) {
  struct Case {
    int32_t start, end;
    uint32_t selected_start, selected_end;
  };
  // Columns are start, end, expected start and expected end, applied to "hello". Reversed ends are
  // swapped (3, 1 → 1, 3). An end of -1 or past the text reaches 5. A start of -1 puts a bare
  // caret at the end (5, 5).
  const Case cases[] = {
      {1, 3, 1, 3}, {3, 1, 1, 3}, {0, -1, 0, 5}, {2, 99, 2, 5}, {-1, 0, 5, 5},
  };
  ControlParent parent;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.start * 100 + test.end);
    const PLATFORM_HWND edit = parent.Add("Edit", "hello", 0, 10, 10, 120, 20, 1);
    // Casting -1 to uintptr_t carries the negative start through wparam.
    SendMessage(edit, kEmSetSel, static_cast<uintptr_t>(test.start), test.end);
    EXPECT_EQ(Selection(edit), (std::pair{test.selected_start, test.selected_end}));
  }
  const PLATFORM_HWND edit = parent.Add("Edit", "hello", 0, 10, 10, 120, 20, 1);
  SendMessage(edit, kEmSetSel, 0, -1);
  // Typing with all text selected replaces all of it.
  Type(edit, "x");
  EXPECT_EQ(TextOf(edit), "x");
  SendMessage(edit, kEmSetSel, 0, 1);
  SendMessage(edit, kEmReplaceSel, 0, reinterpret_cast<intptr_t>("ab"));
  EXPECT_EQ(TextOf(edit), "ab");
}

// The default limit is 32767. With a limit of 3, typing "abcd" keeps "abc" and sends three
// EN_CHANGE codes, and the refused "d" ends with EN_MAXTEXT. SetWindowText ignores the limit. A
// limit of 0 reads back as 0x7FFFFFFE.
TEST(EditControlTest, LimitStopsTypingButNotSetText) {
  ControlParent parent;
  const PLATFORM_HWND edit = parent.Add("Edit", "", 0, 10, 10, 120, 20, 1);
  EXPECT_EQ(SendMessage(edit, kEmGetLimitText, 0, 0), 32767);
  SendMessage(edit, kEmLimitText, 3, 0);
  EXPECT_EQ(SendMessage(edit, kEmGetLimitText, 0, 0), 3);
  Type(edit, "abcd");
  EXPECT_EQ(TextOf(edit), "abc");
  const auto codes = parent.TakeCodes();
  EXPECT_EQ(codes.back(), kEnMaxText);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), kEnChange), 3);
  SetWindowText(edit, "longer text");
  EXPECT_EQ(TextOf(edit), "longer text");
  SendMessage(edit, kEmLimitText, 0, 0);
  EXPECT_EQ(SendMessage(edit, kEmGetLimitText, 0, 0), 0x7FFFFFFE);
}

// Typed characters, backspace and the injected Delete key leave read-only text alone and send no
// notices. Pixel (118, 18) is blank space near the corner: the face colour when read-only and the
// window colour otherwise.
TEST(EditControlTest, ReadOnlyEditRefusesTypingAndShowsTheFaceColour) {
  ControlParent parent;
  const PLATFORM_HWND edit = parent.Add("Edit", "fixed", kEsReadOnly, 10, 10, 120, 20, 1);
  const PLATFORM_HWND writable = parent.Add("Edit", "", 0, 10, 40, 120, 20, 2);
  Type(edit, "x\b");
  SendKeyInput(kVkDelete, true);
  EXPECT_EQ(TextOf(edit), "fixed");
  EXPECT_TRUE(parent.TakeNotices().empty());
  const auto picture = Render(parent);
  EXPECT_EQ(PixelAt(picture, edit, 118, 18), GetSysColor(kColor3dFace));
  EXPECT_EQ(PixelAt(picture, writable, 118, 18), GetSysColor(kColorWindow));

  // Clearing read-only returns 1, removes the style bit, and lets typing append again.
  EXPECT_EQ(SendMessage(edit, kEmSetReadOnly, 0, 0), 1);
  EXPECT_EQ(GetWindowLongPtr(edit, kGwlStyle) & kEsReadOnly, 0);
  Type(edit, "!");
  EXPECT_EQ(TextOf(edit), "fixed!");
}

// The password edit draws '*' for each character while its text stays "____". The band of rows 0
// to 7 is dark only where stars are drawn, because underscores sit at the bottom.
TEST(EditControlTest, PasswordEditShowsStarsButKeepsTheText) {
  ControlParent parent;
  const PLATFORM_HWND password = parent.Add("Edit", "____", kEsPassword, 10, 10, 120, 20, 1);
  const PLATFORM_HWND plain = parent.Add("Edit", "____", 0, 10, 40, 120, 20, 2);
  EXPECT_EQ(SendMessage(password, kEmGetPasswordChar, 0, 0), '*');
  EXPECT_EQ(SendMessage(plain, kEmGetPasswordChar, 0, 0), 0);
  EXPECT_EQ(TextOf(password), "____");
  const auto picture = Render(parent);
  // Stars sit high in the line, underscores on the bottom.
  EXPECT_GT(DarkPixels(picture, password, {0, 0, 60, 7}), 0);
  EXPECT_EQ(DarkPixels(picture, plain, {0, 0, 60, 7}), 0);

  // A password char of 0 removes kEsPassword, and the star band goes blank on the next render.
  SendMessage(password, kEmSetPasswordChar, 0, 0);
  EXPECT_EQ(GetWindowLongPtr(password, kGwlStyle) & kEsPassword, 0);
  EXPECT_EQ(DarkPixels(Render(parent), password, {0, 0, 60, 7}), 0);
}

// In a multiline edit, Return becomes "\r\n"; a single-line edit drops it. Of the two backspaces,
// the first removes "b" and the second removes the whole "\r\n" pair, leaving "a". Rows 15 to 30
// hold the second line, dark only once there are two lines.
TEST(EditControlTest, MultilineEditBreaksLinesAndDeletesThemWhole) {
  ControlParent parent;
  const PLATFORM_HWND lines = parent.Add("Edit", "", kEsMultiline, 10, 10, 120, 60, 1);
  const PLATFORM_HWND single = parent.Add("Edit", "", 0, 10, 80, 120, 20, 2);
  Type(lines, "a\rb");
  Type(single, "a\rb");
  EXPECT_EQ(TextOf(lines), "a\r\nb");
  EXPECT_EQ(TextOf(single), "ab");
  Type(lines, "\b\b");
  EXPECT_EQ(TextOf(lines), "a");
  const auto picture = Render(parent);
  SetWindowText(lines, "one\r\ntwo");
  const auto two_lines = Render(parent);
  EXPECT_EQ(DarkPixels(picture, lines, {0, 15, 120, 30}), 0);
  EXPECT_GT(DarkPixels(two_lines, lines, {0, 15, 120, 30}), 0) << "the second line";
}

// Home then Delete removes "a". End then Left puts the caret between "b" and "c". Right returns it
// to the end of "bxc".
TEST(EditControlTest, KeysMoveTheCaretAndDeleteAfterIt) {
  ControlParent parent;
  const PLATFORM_HWND edit = parent.Add("Edit", "abc", 0, 10, 10, 120, 20, 1);
  SetFocus(edit);
  PressKey(kVkHome);
  PressKey(kVkDelete);
  EXPECT_EQ(TextOf(edit), "bc");
  PressKey(kVkEnd);
  PressKey(kVkLeft);
  Type(edit, "x");
  EXPECT_EQ(TextOf(edit), "bxc");
  PressKey(kVkRight);
  Type(edit, "y");
  EXPECT_EQ(TextOf(edit), "bxcy");
}

// A click at x = 1 puts the caret at 0 and takes the focus, whose only notice is EN_SETFOCUS. A
// click at x = 110 lies past the text, so the caret goes to 7, the length of "zabcdef".
TEST(EditControlTest, ClickPutsTheCaretAtTheNearestCharacterAndTakesTheFocus) {
  ControlParent parent;
  const PLATFORM_HWND edit = parent.Add("Edit", "abcdef", 0, 10, 10, 120, 20, 1);
  Click(edit, 1, 5);
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(parent.TakeCodes(), (std::vector<unsigned>{kEnSetFocus}));
  EXPECT_EQ(Selection(edit), (std::pair<uint32_t, uint32_t>{0, 0}));
  Type(edit, "z");
  EXPECT_EQ(TextOf(edit), "zabcdef");
  Click(edit, 110, 5);
  EXPECT_EQ(Selection(edit), (std::pair<uint32_t, uint32_t>{7, 7}));
}

// With no message given, only the multiline edit adds kDlgcWantAllKeys. Given an Enter or Escape
// key-down message, a multiline edit leaves the key to the dialog, unless kEsWantReturn claims
// Enter.
TEST(EditControlTest, MultilineEditLeavesEnterAndEscapeToTheDialogUnlessItWantsReturn) {
  ControlParent parent;
  const PLATFORM_HWND single = parent.Add("Edit", "", 0, 0, 0, 50, 20, 1);
  const PLATFORM_HWND multi = parent.Add("Edit", "", kEsMultiline, 0, 0, 50, 20, 2);
  const PLATFORM_HWND wants = parent.Add("Edit", "", kEsMultiline | kEsWantReturn, 0, 0, 50, 20, 3);
  const unsigned basic = kDlgcWantChars | kDlgcHasSetSel | kDlgcWantArrows;
  Msg enter{multi, kWmKeyDown, kVkReturn, 0, 0, {}};
  Msg escape{multi, kWmKeyDown, kVkEscape, 0, 0, {}};
  const auto code = [](PLATFORM_HWND edit, const Msg* msg) {
    return static_cast<unsigned>(
        SendMessage(edit, kWmGetDlgCode, 0, reinterpret_cast<intptr_t>(msg)));
  };
  EXPECT_EQ(code(single, nullptr), basic);
  EXPECT_EQ(code(multi, nullptr), basic | kDlgcWantAllKeys);
  EXPECT_EQ(code(multi, &enter), basic);
  EXPECT_EQ(code(multi, &escape), basic);
  EXPECT_EQ(code(wants, &enter), basic | kDlgcWantAllKeys);
}

TEST(EditControlTest, ClientEdgeIsSunken) {
  ControlParent parent;
  // The extra argument is the extended style.
  const PLATFORM_HWND edit = parent.Add("Edit", "", 0, 10, 10, 120, 24, 1, kWsExClientEdge);
  const auto picture = Render(parent);
  // The frame lies outside the client area: (-2, -2) is the window's corner.
  EXPECT_EQ(PixelAt(picture, edit, -2, -2), GetSysColor(kColor3dShadow));
  EXPECT_EQ(PixelAt(picture, edit, -1, -1), GetSysColor(kColor3dDkShadow));
  // The 120 × 24 window loses 2 pixels on each side to the edge, leaving a 116 × 20 client area.
  // So (116, 20) is the inner bottom-right edge and (117, 21) the outer one.
  EXPECT_EQ(PixelAt(picture, edit, 116, 20), GetSysColor(kColor3dLight));
  EXPECT_EQ(PixelAt(picture, edit, 117, 21), GetSysColor(kColor3dHilight));
  EXPECT_EQ(PixelAt(picture, edit, 100, 10), GetSysColor(kColorWindow));
}

}  // namespace
