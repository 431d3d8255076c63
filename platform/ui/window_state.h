// What a window shows and keeps: visibility, placement state, enabled state, text and the
// window data reached through Get/SetWindowLongPtr.
#pragma once

#include <cstdint>

#include "platform_types.h"

namespace platform::ui {

// Shows, hides, minimises, maximises or restores a window (kSw... commands) and returns whether
// it was visible before. Hiding sends WM_SHOWWINDOW(FALSE), hides the window (WM_WINDOWPOSCHANGING
// and WM_WINDOWPOSCHANGED), passes activation on when it was active and moves the focus from a
// hidden child to its parent. Showing sends WM_SHOWWINDOW(TRUE) and shows it; the activating
// commands (all but kSwShowNa, kSwShowNoActivate and the minimising ones) also activate a
// top-level window and bring it to the top. A minimised window sits at (-32000, -32000), a
// child's at the bottom left of its parent, with the size of SM_CXMINIMIZED by SM_CYMINIMIZED;
// a maximised one takes the place WM_GETMINMAXINFO gives (for a child: its parent's client area
// plus its frame). False for an invalid handle, the desktop or an unknown command.
bool ShowWindow(PLATFORM_HWND window, int command);

// True when the window and all its ancestors have WS_VISIBLE.
bool IsWindowVisible(PLATFORM_HWND window);
bool IsIconic(PLATFORM_HWND window);
bool IsZoomed(PLATFORM_HWND window);

// Enables or disables a window and returns whether it was disabled before. A change sends
// WM_ENABLE; disabling takes the focus (SetFocus(0)) and the capture from the window and its
// descendants.
bool EnableWindow(PLATFORM_HWND window, bool enable);
bool IsWindowEnabled(PLATFORM_HWND window);

// Sets the text through WM_SETTEXT (null: empty); false for an invalid window.
bool SetWindowText(PLATFORM_HWND window, const char* text);
// Copies the text (cut to size - 1 bytes, zero-terminated) and returns the bytes copied. A window
// of the calling thread is asked through WM_GETTEXT, one of another thread is read directly so
// that a busy thread cannot block the caller. 0 for an invalid window, a null buffer or size 0.
int GetWindowText(PLATFORM_HWND window, char* buffer, int size);
// The text's length (WM_GETTEXTLENGTH, or read directly for another thread's window).
int GetWindowTextLength(PLATFORM_HWND window);

// What WM_STYLECHANGING and WM_STYLECHANGED receive through lparam (wparam says kGwlStyle or
// kGwlExStyle); a procedure may change 'new_style' while it is changing.
struct StyleStruct {
  uint32_t old_style = 0;
  uint32_t new_style = 0;
};

// Reads window data: kGwlpWndProc (the current procedure), kGwlpId (a child's identifier, a
// top-level window's menu), kGwlStyle and kGwlExStyle (sign-extended 32-bit values, as on the
// original), kGwlpUserData, or the pointer-sized value at a non-negative byte offset within the
// class's extra bytes (kDwlpMsgResult, kDwlpUser of dialogs). 0 for an invalid window or index.
intptr_t GetWindowLongPtr(PLATFORM_HWND window, int index);

// Replaces window data and returns the previous value (0 on failure). A new procedure takes
// effect for the next message (subclassing); a null one is refused. A top-level window's menu
// changes only through SetMenu, and the desktop's data not at all. Style changes send
// WM_STYLECHANGING and WM_STYLECHANGED when the value differs; WS_CHILD keeps the value the window
// was created with. As on the original, the client area follows a style change only at the next
// SetWindowPos that resizes the window or passes kSwpFrameChanged.
intptr_t SetWindowLongPtr(PLATFORM_HWND window, int index, intptr_t value);

}  // namespace platform::ui
