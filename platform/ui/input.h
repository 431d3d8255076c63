// Keyboard focus, the active window and the mouse capture. All threads share one input state,
// as if their input were attached: one focus, one active window, one capture, one cursor.
#pragma once

#include <cstdint>

#include "platform_types.h"

namespace platform::ui {

// WM_ACTIVATE's low word of wparam; the high word is non-zero for a minimised window and lparam
// is the window losing or gaining activation in exchange.
inline constexpr unsigned kWaInactive = 0;
inline constexpr unsigned kWaActive = 1;
inline constexpr unsigned kWaClickActive = 2;

// Gives the keyboard focus to a window (0: to none) and returns the window that had it.
// Activates the window's top-level window first when that is not active. Sends WM_KILLFOCUS to
// the old focus (wparam: the new) and WM_SETFOCUS to the new (wparam: the old). 0 without any
// change for an invalid or disabled window.
PLATFORM_HWND SetFocus(PLATFORM_HWND window);
PLATFORM_HWND GetFocus();

// Activates a top-level window (0: none), brings it to the top and returns the window that was
// active. Sends WM_ACTIVATE(kWaInactive) to the old one and WM_ACTIVATE(kWaActive) to the new,
// whose default handling gives the new one the focus; with none active the focus is cleared.
// 0 without any change for an invalid or child window.
PLATFORM_HWND SetActiveWindow(PLATFORM_HWND window);
PLATFORM_HWND GetActiveWindow();

// Sends all mouse input to a window until released, and returns the window that had the capture.
// The window losing it gets WM_CAPTURECHANGED (lparam: the new capture). 0 without change for an
// invalid window.
PLATFORM_HWND SetCapture(PLATFORM_HWND window);
// Ends the capture (WM_CAPTURECHANGED to its window, lparam 0). Always true.
bool ReleaseCapture();
PLATFORM_HWND GetCapture();

}  // namespace platform::ui
