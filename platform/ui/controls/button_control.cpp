/*
 * Implements the button window class over a per-window ButtonState: the check state, whether the
 * button is drawn pushed, and whether a mouse or space-key press is under way. The mouse and key
 * handlers turn a press and release into Click, which changes the check of the automatic kinds,
 * unchecks the rest of a radio group, and sends BN_CLICKED. BM_ messages read and set the same
 * state directly. Painting goes to PaintButton with the state as a ButtonLook, and group boxes
 * pass mouse messages to the window beneath.
 */
#include "platform/ui/controls/button_control.h"

#include <algorithm>
#include <optional>

#include "platform/ui/controls/button_painting.h"
#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/control_notify.h"
#include "platform/ui/controls/control_procedures.h"
#include "platform/ui/controls/control_state.h"
#include "platform/ui/controls/dialog_codes.h"
#include "platform/ui/controls/mouse_passthrough.h"
#include "platform/ui/input.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/rect_math.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"

namespace platform::ui {
namespace {

struct ButtonState {
  ControlBasics basics;
  unsigned check = kBstUnchecked;
  bool pushed = false;
  bool mouse_pressing = false;  // between a button press inside and its release
  bool space_pressing = false;  // between the space key going down and up
};

uint32_t KindOf(PLATFORM_HWND window) {
  return StyleOf(window) & kBsTypeMask;
}

bool IsRadio(uint32_t kind) {
  return kind == kBsRadioButton || kind == kBsAutoRadioButton;
}

// The highest check state a kind of button can show; 0 for the uncheckable kinds.
unsigned MaxCheck(uint32_t kind) {
  switch (kind) {
    case kBsCheckBox:
    case kBsAutoCheckBox:
    case kBsRadioButton:
    case kBsAutoRadioButton:
      return kBstChecked;
    case kBs3State:
    case kBsAuto3State:
      return kBstIndeterminate;
    default:
      return kBstUnchecked;
  }
}

// Answers WM_GETDLGCODE so that dialog navigation can tell push, default push and radio buttons
// apart; group boxes present themselves as static.
unsigned DialogCode(uint32_t kind) {
  switch (kind) {
    case kBsPushButton:
      return kDlgcButton | kDlgcUndefPushButton;
    case kBsDefPushButton:
      return kDlgcButton | kDlgcDefPushButton;
    case kBsRadioButton:
    case kBsAutoRadioButton:
      return kDlgcButton | kDlgcRadioButton;
    case kBsGroupBox:
      return kDlgcStatic;
    default:
      return kDlgcButton;
  }
}

void SetCheck(ButtonState& state, PLATFORM_HWND window, uintptr_t requested) {
  const uint32_t kind = KindOf(window);
  // The request is clamped to the kind's maximum: 2 on a two-state check box gives 1, and any
  // value on a push button or group box gives 0.
  const unsigned check = static_cast<unsigned>(std::min<uintptr_t>(requested, MaxCheck(kind)));
  // A checked radio button is where the Tab key enters its group.
  if (IsRadio(kind))
    ChangeStyle(window, kWsTabStop, check != kBstUnchecked ? kWsTabStop : 0);
  // Repaints only on a real change; the tab-stop style above is updated even when the check stays
  // the same.
  if (check != state.check) {
    state.check = check;
    Repaint(window);
  }
}

// Unchecks the other radio buttons of the group: the siblings from the nearest WS_GROUP window
// at or before this one up to the next WS_GROUP window.
void UncheckOtherRadios(PLATFORM_HWND window) {
  // Walks back to the group's first window. When no earlier sibling has WS_GROUP, the first
  // sibling starts the group.
  PLATFORM_HWND first = window;
  while ((StyleOf(first) & kWsGroup) == 0) {
    const PLATFORM_HWND previous = GetWindow(first, kGwHwndPrev);
    if (previous == 0)
      break;
    first = previous;
  }
  for (PLATFORM_HWND sibling = first; sibling != 0; sibling = GetWindow(sibling, kGwHwndNext)) {
    if (sibling != first && (StyleOf(sibling) & kWsGroup) != 0)
      break;
    // Radio buttons are found by their WM_GETDLGCODE answer, not their style. For a button of this
    // class, BM_SETCHECK also clears its tab stop through SetCheck.
    if (sibling != window && (SendMessage(sibling, kWmGetDlgCode, 0, 0) & kDlgcRadioButton) != 0) {
      SendMessage(sibling, kBmSetCheck, kBstUnchecked, 0);
    }
  }
}

// What a completed click does: the automatic kinds change their check, then the parent hears
// of it.
void Click(ButtonState& state, PLATFORM_HWND window) {
  switch (KindOf(window)) {
    case kBsAutoCheckBox:
      SetCheck(state, window, state.check == kBstUnchecked ? kBstChecked : kBstUnchecked);
      break;
    case kBsAuto3State:
      // Cycles unchecked, checked, indeterminate: (2 + 1) % 3 gives 0.
      SetCheck(state, window, (state.check + 1) % 3);
      break;
    case kBsAutoRadioButton:
      SetCheck(state, window, kBstChecked);
      UncheckOtherRadios(window);
      break;
    default:
      break;
  }
  // Sent after the check has changed, so a parent asking BM_GETCHECK sees the new state.
  NotifyParent(window, kBnClicked);
}

void ShowPushed(ButtonState& state, PLATFORM_HWND window, bool pushed) {
  if (state.pushed != pushed) {
    state.pushed = pushed;
    Repaint(window);
  }
}

bool InsideClient(PLATFORM_HWND window, intptr_t lparam) {
  gfx::Rect client;
  GetClientRect(window, &client);
  return RectContains(client, {GetXLparam(lparam), GetYLparam(lparam)});
}

std::optional<intptr_t> HandleMouse(ButtonState& state, PLATFORM_HWND window, unsigned message,
                                    intptr_t lparam) {
  switch (message) {
    case kWmLButtonDown:
    case kWmLButtonDblClk:
      SetFocus(window);
      SetCapture(window);
      // Capture lets the button see the release even when it happens outside the button; a double
      // click acts as another press.
      state.mouse_pressing = true;
      ShowPushed(state, window, true);
      return 0;
    case kWmMouseMove:
      if (state.mouse_pressing)
        ShowPushed(state, window, InsideClient(window, lparam));
      return 0;
    case kWmLButtonUp: {
      if (!state.mouse_pressing)
        return 0;
      state.mouse_pressing = false;
      // A click needs the release inside the button while it is still shown pushed; moving out and
      // back in restores the pushed look.
      const bool clicked = state.pushed && InsideClient(window, lparam);
      ShowPushed(state, window, false);
      if (GetCapture() == window)
        ReleaseCapture();
      if (clicked)
        Click(state, window);
      return 0;
    }
    case kWmCaptureChanged:
      // Losing capture in the middle of a press cancels it without a click.
      if (state.mouse_pressing) {
        state.mouse_pressing = false;
        ShowPushed(state, window, false);
      }
      return 0;
    default:
      return std::nullopt;
  }
}

std::optional<intptr_t> HandleKeys(ButtonState& state, PLATFORM_HWND window, unsigned message,
                                   uintptr_t wparam, intptr_t lparam) {
  // Bit 30 of a key message's lparam is set when the key was already down, so auto-repeat
  // key-downs do not restart the press.
  const bool repeat = (static_cast<uint32_t>(lparam) & (1u << 30)) != 0;
  if (message == kWmKeyDown && wparam == kVkSpace && !repeat) {
    state.space_pressing = true;
    ShowPushed(state, window, true);
    return 0;
  }
  // Only a key-up that follows this button's own space key-down clicks. Losing focus clears
  // space_pressing, so no click follows.
  if (message == kWmKeyUp && wparam == kVkSpace && state.space_pressing) {
    state.space_pressing = false;
    ShowPushed(state, window, false);
    Click(state, window);
    return 0;
  }
  return std::nullopt;
}

intptr_t HandleButton(ButtonState& state, PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                      intptr_t lparam) {
  if (const auto common = HandleCommonControlMessage(state.basics, window, message, wparam, lparam))
    return *common;
  const uint32_t kind = KindOf(window);
  // Group boxes hand mouse messages to the window beneath them; when nothing takes the message,
  // handling continues here.
  if (kind == kBsGroupBox && PassMouseMessageBeneath(window, message, wparam, lparam))
    return 0;
  if (const auto handled = HandleMouse(state, window, message, lparam))
    return *handled;
  if (const auto handled = HandleKeys(state, window, message, wparam, lparam))
    return *handled;
  switch (message) {
    case kWmPaint: {
      const ControlPaint paint(window, state.basics.font);
      if (paint.dc() != nullptr)
        PaintButton(window, paint, {state.check, state.pushed, state.basics.focused});
      return 0;
    }
    case kWmSetText:
      return SetTextAndRepaint(window, wparam, lparam);
    case kWmGetDlgCode:
      return DialogCode(kind);
    case kWmKillFocus:
      // Losing focus cancels a space press and any capture and shows the button released; the
      // common handler has already noted the focus change.
      state.space_pressing = false;
      if (GetCapture() == window)
        ReleaseCapture();
      ShowPushed(state, window, false);
      return 0;
    case kBmGetCheck:
      return state.check;
    case kBmSetCheck:
      SetCheck(state, window, wparam);
      return 0;
    case kBmGetState:
      // Combines the check state in the low bits with the pushed and focus flags; a focused,
      // checked, unpushed box gives 0x0009.
      return state.check | (state.pushed ? kBstPushed : 0) | (state.basics.focused ? kBstFocus : 0);
    case kBmSetState:
      ShowPushed(state, window, wparam != 0);
      return 0;
    case kBmSetStyle:
      // Only the kind bits change, as when a push button becomes the default one; all other style
      // bits are kept.
      ChangeStyle(window, kBsTypeMask, static_cast<uint32_t>(wparam));
      if (lparam != 0)
        Repaint(window);
      return 0;
    case kBmClick:
      // A disabled button cannot be clicked, nor can a group box.
      if (IsWindowEnabled(window) && kind != kBsGroupBox) {
        // Simulates a press and release at client point (0,0), inside any non-empty client area,
        // so the usual mouse path sets the focus and clicks.
        SendMessage(window, kWmLButtonDown, kMkLButton, 0);
        SendMessage(window, kWmLButtonUp, 0, 0);
      }
      return 0;
    default:
      return DefWindowProc(window, message, wparam, lparam);
  }
}

}  // namespace

intptr_t ButtonProcedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                         intptr_t lparam) {
  return RunControlProcedure<ButtonState>(window, message, wparam, lparam, HandleButton);
}

}  // namespace platform::ui
