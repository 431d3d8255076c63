/*
 * Changes the shared focus, active window and capture kept in the window table's input state. Each
 * function checks and updates that state while LockedWindows holds the table. It releases the
 * table before sending WM_KILLFOCUS, WM_SETFOCUS, WM_ACTIVATE or WM_CAPTURECHANGED, because the
 * handlers may call back into these functions. SetFocus activates the target's top-level window
 * through SetActiveWindow before it moves the focus, and PassActivationFrom picks a successor and
 * hands it to SetActiveWindow.
 */
#include "platform/ui/input.h"

#include "platform/ui/activation.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_table.h"

namespace platform::ui {
namespace {

// This is false for 0 or a destroyed handle, since Find then gives null.
bool IsEnabledAndVisible(WindowTable& windows, PLATFORM_HWND handle) {
  const WindowRecord* record = windows.Find(handle);
  return record != nullptr && (record->style & kWsDisabled) == 0 && windows.IsVisible(*record);
}

}  // namespace

PLATFORM_HWND SetFocus(PLATFORM_HWND window) {
  PLATFORM_HWND root = 0;
  {
    LockedWindows windows;
    if (window != 0) {
      const WindowRecord* record = windows->Find(window);
      if (record == nullptr || windows->IsDesktop(window) || (record->style & kWsDisabled) != 0)
        return 0;
      root = windows->Root(window);
      if (root == windows->input.active)
        root = 0;
    }
  }
  if (root != 0)
    SetActiveWindow(root);
  PLATFORM_HWND old_focus = 0;
  {
    // The table is locked again because the activation above sent messages, and their handlers may
    // have destroyed the window or moved the focus.
    LockedWindows windows;
    if (window != 0 && windows->Find(window) == nullptr)
      return 0;
    old_focus = windows->input.focus;
    if (old_focus == window)
      return old_focus;
    windows->input.focus = window;
  }
  if (old_focus != 0)
    SendMessage(old_focus, kWmKillFocus, window, 0);
  // WM_SETFOCUS goes only if the WM_KILLFOCUS handler left the focus where it was just set.
  if (window != 0 && GetFocus() == window)
    SendMessage(window, kWmSetFocus, old_focus, 0);
  return old_focus;
}

PLATFORM_HWND GetFocus() {
  LockedWindows windows;
  return windows->input.focus;
}

PLATFORM_HWND SetActiveWindow(PLATFORM_HWND window) {
  PLATFORM_HWND old_active = 0;
  PLATFORM_HWND focus_in_old = 0;
  {
    LockedWindows windows;
    if (window != 0) {
      const WindowRecord* record = windows->Find(window);
      if (record == nullptr || windows->IsDesktop(window) || record->is_child())
        return 0;
    }
    old_active = windows->input.active;
    if (old_active == window)
      return old_active;
    windows->input.active = window;
    const PLATFORM_HWND focus = windows->input.focus;
    // The old window's focus is noted now, while the table is locked. It is cleared at the end
    // unless a handler has moved it elsewhere by then.
    if (windows->IsWithin(old_active, focus))
      focus_in_old = focus;
  }
  if (old_active != 0)
    SendMessage(old_active, kWmActivate, MakeWparam(kWaInactive, IsIconic(old_active)), window);
  if (window != 0) {
    // The window is brought to the top with kSwpNoActivate so that SetWindowPos starts no second
    // activation. WM_ACTIVATE then goes only if no handler changed the active window in the
    // meantime.
    SetWindowPos(window, kHwndTop, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize | kSwpNoActivate);
    if (GetActiveWindow() == window)
      SendMessage(window, kWmActivate, MakeWparam(kWaActive, IsIconic(window)), old_active);
  }
  // A window that is no longer active keeps no focus, even when the new one did not take it.
  if (focus_in_old != 0 && GetFocus() == focus_in_old)
    SetFocus(0);
  return old_active;
}

PLATFORM_HWND GetActiveWindow() {
  LockedWindows windows;
  return windows->input.active;
}

void PassActivationFrom(PLATFORM_HWND leaving) {
  PLATFORM_HWND next = 0;
  {
    LockedWindows windows;
    const WindowRecord* record = windows->Find(leaving);
    if (record == nullptr || windows->input.active != leaving)
      return;
    // The owner comes first. Otherwise the choice is the first window in TopLevelWindows(0) order
    // that is not the leaving window, not owned by it, and is enabled and visible. If there is
    // none, next stays 0 and SetActiveWindow(0) leaves no window active.
    if (IsEnabledAndVisible(*windows, record->owner)) {
      next = record->owner;
    } else {
      for (const PLATFORM_HWND candidate : windows->TopLevelWindows(0)) {
        if (candidate != leaving && windows->Find(candidate)->owner != leaving &&
            IsEnabledAndVisible(*windows, candidate)) {
          next = candidate;
          break;
        }
      }
    }
  }
  SetActiveWindow(next);
}

PLATFORM_HWND SetCapture(PLATFORM_HWND window) {
  PLATFORM_HWND old_capture = 0;
  {
    LockedWindows windows;
    if (windows->Find(window) == nullptr || windows->IsDesktop(window))
      return 0;
    old_capture = windows->input.capture;
    windows->input.capture = window;
  }
  // Setting the capture to the window that already has it returns that window and sends nothing.
  if (old_capture != 0 && old_capture != window)
    SendMessage(old_capture, kWmCaptureChanged, 0, window);
  return old_capture;
}

bool ReleaseCapture() {
  PLATFORM_HWND old_capture = 0;
  {
    LockedWindows windows;
    old_capture = windows->input.capture;
    windows->input.capture = 0;
  }
  if (old_capture != 0)
    SendMessage(old_capture, kWmCaptureChanged, 0, 0);
  return true;
}

PLATFORM_HWND GetCapture() {
  LockedWindows windows;
  return windows->input.capture;
}

}  // namespace platform::ui
