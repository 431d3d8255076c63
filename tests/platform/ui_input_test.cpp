// Focus, activation, capture and synthetic mouse and keyboard input.
#include <gtest/gtest.h>

#include "platform/ui/input.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "ui_recorder.h"

namespace {

using namespace platform::ui;
using ui_test::MakeWindow;
using ui_test::TakeMessages;
using Sequence = std::vector<std::pair<PLATFORM_HWND, unsigned>>;

// Message numbers that TakeMessages keeps from the recorded log, so that only the focus and
// activation traffic is compared.
const std::vector<unsigned> kFocusMessages = {kWmActivate, kWmKillFocus, kWmSetFocus};

TEST(FocusTest, FocusMovesWithKillAndSetFocusAndActivatesItsTopLevelWindow) {
  const PLATFORM_HWND first = MakeWindow(kWsPopup | kWsVisible);
  const PLATFORM_HWND edit = MakeWindow(kWsChild | kWsVisible, first);
  const PLATFORM_HWND second = MakeWindow(kWsPopup | kWsVisible);
  const PLATFORM_HWND button = MakeWindow(kWsChild | kWsVisible, second);
  ASSERT_EQ(GetActiveWindow(), second);
  ASSERT_EQ(GetFocus(), second) << "activation gives the focus by default";
  ui_test::TakeLog();

  // SetFocus returns the window that had the focus. Only the old focus window and the new one get
  // messages.
  EXPECT_EQ(SetFocus(button), second);
  EXPECT_EQ(TakeMessages(kFocusMessages),
            (Sequence{{second, kWmKillFocus}, {button, kWmSetFocus}}));

  // edit belongs to the inactive window 'first'. So second deactivates and first activates, the
  // focus goes button → first → edit, and the return value is first.
  EXPECT_EQ(SetFocus(edit), first);  // activating 'first' focused it on the way
  EXPECT_EQ(TakeMessages(kFocusMessages), (Sequence{{second, kWmActivate},
                                                    {first, kWmActivate},
                                                    {button, kWmKillFocus},
                                                    {first, kWmSetFocus},
                                                    {first, kWmKillFocus},
                                                    {edit, kWmSetFocus}}));
  EXPECT_EQ(GetActiveWindow(), first);
  EXPECT_EQ(GetFocus(), edit);

  // Disabling the focus window clears the focus. SetFocus then fails, returning 0, both for a
  // disabled window and for a handle that names no window.
  EnableWindow(edit, false);
  EXPECT_EQ(GetFocus(), 0u) << "a disabled window loses the focus";
  EXPECT_EQ(SetFocus(edit), 0u);
  EXPECT_EQ(GetFocus(), 0u) << "and cannot take it";
  EXPECT_EQ(SetFocus(0xDEADBEEF), 0u);
}

TEST(FocusTest, WmKillFocusAndSetFocusNameEachOther) {
  const PLATFORM_HWND frame = MakeWindow(kWsPopup | kWsVisible);
  const PLATFORM_HWND a = MakeWindow(kWsChild | kWsVisible, frame);
  const PLATFORM_HWND b = MakeWindow(kWsChild | kWsVisible, frame);
  SetFocus(a);
  ui_test::TakeLog();
  SetFocus(b);
  const std::vector<ui_test::Recorded> log = ui_test::TakeLog();
  // Only two messages are logged. WM_KILLFOCUS to a carries the gaining window b, and WM_SETFOCUS
  // to b carries the losing window a.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].wparam, b);
  EXPECT_EQ(log[1].wparam, a);
  // Focusing 0 clears the focus and returns its last holder.
  EXPECT_EQ(SetFocus(0), b);
  EXPECT_EQ(GetFocus(), 0u);
}

TEST(ActivationTest, ActivationIsAnnouncedAndPassesToTheOwnerWhenHidden) {
  const PLATFORM_HWND owner = MakeWindow(kWsPopup | kWsVisible);
  const PLATFORM_HWND dialog = MakeWindow(kWsPopup | kWsVisible, owner);
  ASSERT_EQ(GetActiveWindow(), dialog);
  ui_test::TakeLog();

  EXPECT_EQ(SetActiveWindow(owner), dialog);
  std::vector<ui_test::Recorded> log = ui_test::TakeLog();
  std::vector<ui_test::Recorded> activations;
  for (const auto& entry : log) {
    if (entry.message == kWmActivate)
      activations.push_back(entry);
  }
  ASSERT_EQ(activations.size(), 2u);
  EXPECT_EQ(activations[0].hwnd, dialog);
  // The low word of wparam gives the new state, and lparam names the other window in the switch.
  EXPECT_EQ(LoWord(activations[0].wparam), kWaInactive);
  EXPECT_EQ(activations[0].lparam, static_cast<intptr_t>(owner));
  EXPECT_EQ(activations[1].hwnd, owner);
  EXPECT_EQ(LoWord(activations[1].wparam), kWaActive);
  EXPECT_EQ(activations[1].lparam, static_cast<intptr_t>(dialog));

  SetActiveWindow(dialog);
  // Hiding the active dialog moves activation to its owner, and the owner takes the focus as well.
  ShowWindow(dialog, kSwHide);
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_EQ(GetFocus(), owner);
  EXPECT_EQ(SetActiveWindow(MakeWindow(kWsChild, owner)), 0u) << "only top-level windows";
  EXPECT_EQ(GetActiveWindow(), owner);
}

TEST(ActivationTest, ADisabledOwnerIsPassedOver) {
  const PLATFORM_HWND other = MakeWindow(kWsPopup | kWsVisible);
  const PLATFORM_HWND owner = MakeWindow(kWsPopup | kWsVisible);
  const PLATFORM_HWND dialog = MakeWindow(kWsPopup | kWsVisible, owner);
  EnableWindow(owner, false);
  DestroyWindow(dialog);
  // The disabled owner is skipped, so activation goes to the remaining enabled top-level window.
  EXPECT_EQ(GetActiveWindow(), other);
}

TEST(MouseInputTest, ClicksGoToTheWindowUnderTheCursorInClientCoordinates) {
  const PLATFORM_HWND frame =
      MakeWindow(kWsPopup | kWsVisible | kWsCaption, 0, 0, 100, 100, 300, 200);
  const PLATFORM_HWND button = MakeWindow(kWsChild | kWsVisible, frame, 1, 10, 10, 80, 30);
  ui_test::PumpMessages();
  // frame's client area starts at (103, 121); the button's at (113, 131).
  SendMouseInput(MouseInput::kMove, 120, 140);
  SendMouseInput(MouseInput::kMove, 121, 141);
  // The two moves merge, so only (121, 141) is delivered. It lies in the button, whose client
  // origin is (113, 131), giving client (8, 10). The Msg's pt stays in screen coordinates.
  SendMouseInput(MouseInput::kLeftDown, 121, 141);
  // With no capture, the release goes to the window under the cursor: frame client (300 - 103, 250
  // - 121) = (197, 129).
  SendMouseInput(MouseInput::kLeftUp, 300, 250);
  // (150, 110) lies above the client top of 121, so it becomes a non-client message with screen
  // coordinates in lparam.
  SendMouseInput(MouseInput::kRightDown, 150, 110);
  const std::vector<Msg> taken = ui_test::PumpMessages();
  ASSERT_EQ(taken.size(), 4u) << "consecutive moves merge";
  EXPECT_EQ(taken[0].message, kWmMouseMove);
  EXPECT_EQ(taken[0].hwnd, button);
  EXPECT_EQ(taken[0].lparam, MakeLparam(8, 10));
  EXPECT_EQ(taken[1].message, kWmLButtonDown);
  EXPECT_EQ(taken[1].wparam, kMkLButton);
  EXPECT_EQ(taken[1].pt, (platform::gfx::Point{121, 141}));
  EXPECT_EQ(taken[2].message, kWmLButtonUp);
  EXPECT_EQ(taken[2].hwnd, frame);
  EXPECT_EQ(taken[2].wparam, 0u);
  EXPECT_EQ(taken[2].lparam, MakeLparam(197, 129));
  EXPECT_EQ(taken[3].message, kWmNcRButtonDown) << "over the caption";
  EXPECT_EQ(taken[3].wparam, kHtCaption);
  EXPECT_EQ(taken[3].lparam, MakeLparam(150, 110));
  // The right button is still down, so its state has the high bit set. The left button has been
  // released, so its state is 0.
  EXPECT_EQ(GetKeyState(kVkRButton), INT16_MIN);
  EXPECT_EQ(GetKeyState(kVkLButton), 0);
}

TEST(MouseInputTest, TheCaptureWindowGetsEverythingUntilReleased) {
  const PLATFORM_HWND frame = MakeWindow(kWsPopup | kWsVisible, 0, 0, 100, 100, 300, 200);
  const PLATFORM_HWND other = MakeWindow(kWsPopup | kWsVisible, 0, 0, 500, 500, 100, 100);
  ui_test::PumpMessages();
  ui_test::TakeLog();
  // The return value is the previous capture window, none here.
  EXPECT_EQ(SetCapture(frame), 0u);
  SendMouseInput(MouseInput::kMove, 50, 60);
  // Both moves merge and go to frame even over 'other'. The x value is 550 - 100 = 450 in frame's
  // client coordinates.
  SendMouseInput(MouseInput::kMove, 550, 550);
  std::vector<Msg> taken = ui_test::PumpMessages();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].hwnd, frame);
  EXPECT_EQ(GetXLparam(taken[0].lparam), 450);

  SendMouseInput(MouseInput::kMove, 10, 20);
  taken = ui_test::PumpMessages();
  ASSERT_EQ(taken.size(), 1u);
  // (10, 20) minus the client origin (100, 100) gives (-90, -80).
  EXPECT_EQ(GetXLparam(taken[0].lparam), -90) << "coordinates outside are negative";
  EXPECT_EQ(GetYLparam(taken[0].lparam), -80);

  EXPECT_EQ(SetCapture(other), frame);
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), 0u);
  // Each window losing the capture is told: frame when other takes it, then other when it is
  // released.
  EXPECT_EQ(TakeMessages({kWmCaptureChanged}),
            (Sequence{{frame, kWmCaptureChanged}, {other, kWmCaptureChanged}}));
  SendMouseInput(MouseInput::kMove, 550, 550);
  taken = ui_test::PumpMessages();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].hwnd, other);
}

TEST(MouseInputTest, InputOverADisabledWindowOrNothingIsDropped) {
  const PLATFORM_HWND owner = MakeWindow(kWsPopup | kWsVisible, 0, 0, 0, 0, 300, 300);
  MakeWindow(kWsChild | kWsVisible, owner, 1, 0, 0, 100, 100);
  EnableWindow(owner, false);
  ui_test::PumpMessages();
  SendMouseInput(MouseInput::kLeftDown, 50, 50);
  SendMouseInput(MouseInput::kLeftUp, 1000, 1000);
  // The press over the disabled owner's child and the release over no window both produce no
  // message, but the cursor still moves.
  EXPECT_TRUE(ui_test::PumpMessages().empty());
  platform::gfx::Point cursor;
  ASSERT_TRUE(GetCursorPos(&cursor));
  EXPECT_EQ(cursor, (platform::gfx::Point{1000, 1000}));
  SendMouseInput(MouseInput::kMove, -50, 99999);
  GetCursorPos(&cursor);
  // Each coordinate is clamped separately: -50 becomes 0 and 99999 becomes 1079.
  EXPECT_EQ(cursor, (platform::gfx::Point{0, 1079})) << "the cursor stays on the screen";
  EXPECT_TRUE(SetCursorPos(5, 6));
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor, (platform::gfx::Point{5, 6}));
  EXPECT_FALSE(GetCursorPos(nullptr));
}

TEST(KeyInputTest, KeysGoToTheFocusWindowOrAsSystemKeysToTheActiveOne) {
  const PLATFORM_HWND frame = MakeWindow(kWsPopup | kWsVisible);
  const PLATFORM_HWND edit = MakeWindow(kWsChild | kWsVisible, frame);
  SetFocus(edit);
  ui_test::PumpMessages();

  SendKeyInput(kVkEscape, true);
  SendKeyInput(kVkEscape, true);
  SendKeyInput(kVkEscape, false);
  std::vector<Msg> taken = ui_test::PumpMessages();
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[0].hwnd, edit);
  EXPECT_EQ(taken[0].message, kWmKeyDown);
  EXPECT_EQ(taken[0].wparam, kVkEscape);
  // lparam 1 is a repeat count of one.
  EXPECT_EQ(taken[0].lparam, 1);
  // A second press without a release also sets bit 30, the previous-state-down bit.
  EXPECT_EQ(taken[1].lparam, 1 | (1 << 30)) << "a repeat";
  EXPECT_EQ(taken[2].message, kWmKeyUp);
  // The release sets bits 30 and 31 on top of the count of one.
  EXPECT_EQ(taken[2].lparam, static_cast<intptr_t>(0xC0000001u));
  EXPECT_EQ(GetKeyState(kVkEscape), 0);

  SetFocus(0);
  // With no focus window, key presses go to the active window as system key messages.
  SendKeyInput(kVkReturn, true);
  taken = ui_test::PumpMessages();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].hwnd, frame);
  EXPECT_EQ(taken[0].message, kWmSysKeyDown);
  EXPECT_EQ(GetKeyState(kVkReturn), INT16_MIN);

  SetActiveWindow(0);
  SendKeyInput(kVkReturn, false);
  // With neither focus nor an active window the release is dropped, and it also clears the key
  // state.
  EXPECT_TRUE(ui_test::PumpMessages().empty());
  // A key code this large is accepted but leaves no state to read.
  SendKeyInput(0x1000, true);
  EXPECT_EQ(GetKeyState(0x1000), 0);
}

}  // namespace
