// Synthetic input, the way a person at the screen would give it: the cursor position, mouse
// buttons and keys. Nobody sits at the screen, so hosts and scripts inject it here.
#pragma once

#include <cstdint>

#include "platform/gfx/geometry.h"

namespace platform::ui {

// Mouse messages' wparam: the buttons and keys held down.
inline constexpr uintptr_t kMkLButton = 0x0001;
inline constexpr uintptr_t kMkRButton = 0x0002;
inline constexpr uintptr_t kMkShift = 0x0004;
inline constexpr uintptr_t kMkControl = 0x0008;

// Hit-test codes: the part of a window under the mouse, the wparam of non-client mouse messages.
inline constexpr uintptr_t kHtClient = 1;
inline constexpr uintptr_t kHtCaption = 2;
inline constexpr uintptr_t kHtMenu = 5;
inline constexpr uintptr_t kHtBorder = 18;

// Virtual keys.
inline constexpr unsigned kVkLButton = 0x01;
inline constexpr unsigned kVkRButton = 0x02;
inline constexpr unsigned kVkBack = 0x08;
inline constexpr unsigned kVkTab = 0x09;
inline constexpr unsigned kVkReturn = 0x0D;
inline constexpr unsigned kVkShift = 0x10;
inline constexpr unsigned kVkControl = 0x11;
inline constexpr unsigned kVkMenu = 0x12;
inline constexpr unsigned kVkEscape = 0x1B;
inline constexpr unsigned kVkSpace = 0x20;
inline constexpr unsigned kVkEnd = 0x23;
inline constexpr unsigned kVkHome = 0x24;
inline constexpr unsigned kVkLeft = 0x25;
inline constexpr unsigned kVkUp = 0x26;
inline constexpr unsigned kVkRight = 0x27;
inline constexpr unsigned kVkDown = 0x28;
inline constexpr unsigned kVkDelete = 0x2E;
inline constexpr unsigned kVkNumpad0 = 0x60;
inline constexpr unsigned kVkF1 = 0x70;

// The cursor in screen coordinates; false for a null point.
bool GetCursorPos(gfx::Point* point);
// Moves the cursor, kept on the screen. Sends no mouse message (SendMouseInput does).
bool SetCursorPos(int x, int y);

enum class MouseInput { kMove, kLeftDown, kLeftUp, kRightDown, kRightUp };

// Moves the cursor to a screen point (kept on the screen) and posts the mouse message to the
// thread of the capture window, or else of the visible window under the cursor (WindowFromPoint).
// Over the client area (always for the capture window): WM_MOUSEMOVE, WM_LBUTTONDOWN, ... with
// client coordinates in lparam and kMk... flags (after the event) in wparam; consecutive moves to
// the same window are merged. Over the frame: the WM_NC... messages with screen coordinates and
// the hit-test code. Input over a disabled top-level window, or over no window, is dropped.
void SendMouseInput(MouseInput kind, int x, int y);

// Presses or releases a key and posts WM_KEYDOWN or WM_KEYUP to the focus window's thread; with
// Alt (kVkMenu) held, or no focus but an active window, WM_SYSKEYDOWN or WM_SYSKEYUP to the
// focus or active window. lparam: repeat count 1, bit 29 with Alt, bit 30 when the key was down
// before, bit 31 for a release. Dropped when no window has the focus or is active.
void SendKeyInput(unsigned virtual_key, bool down);

// The state of a key or mouse button: the high bit (0x8000 as a 16-bit value, negative) while
// it is down.
int16_t GetKeyState(unsigned virtual_key);

}  // namespace platform::ui
