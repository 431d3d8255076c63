// Where windows are: outer and client rectangles, moving, sizing and stacking, and the frame
// sizes that styles add around the client area.
#pragma once

#include <cstdint>

#include "platform/gfx/geometry.h"
#include "platform_types.h"

namespace platform::ui {

// WM_SIZE's wparam.
inline constexpr uintptr_t kSizeRestored = 0;
inline constexpr uintptr_t kSizeMinimized = 1;
inline constexpr uintptr_t kSizeMaximized = 2;

// What WM_WINDOWPOSCHANGING (which may change it) and WM_WINDOWPOSCHANGED receive through lparam.
// x, y, cx and cy always hold the whole placement, also for kSwpNoMove or kSwpNoSize.
struct WindowPos {
  PLATFORM_HWND hwnd = 0;
  PLATFORM_HWND insert_after = 0;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  unsigned flags = 0;
};

// What WM_GETMINMAXINFO receives through lparam, filled with the defaults: the maximised size
// and position, and the smallest and largest size the window may be given.
struct MinMaxInfo {
  gfx::Point reserved;
  gfx::Point max_size;
  gfx::Point max_position;
  gfx::Point min_track_size;
  gfx::Point max_track_size;
};

// The outer rectangle in screen coordinates; false for an invalid window or null rect.
bool GetWindowRect(PLATFORM_HWND window, gfx::Rect* rect);
// The client rectangle in client coordinates: (0, 0, width, height).
bool GetClientRect(PLATFORM_HWND window, gfx::Rect* rect);

// Moves, sizes, stacks, shows or hides a window (kSwp... flags; x and y in the parent's client
// coordinates). 'insert_after' is kHwndTop, kHwndBottom or a sibling. Sends WM_WINDOWPOSCHANGING
// (unless kSwpNoSendChanging), applies the placement it leaves, then sends WM_WINDOWPOSCHANGED,
// whose default handling sends WM_MOVE and WM_SIZE. Without kSwpNoActivate a visible top-level
// window is activated. Negative sizes count as 0. A call that changes nothing sends nothing.
// False for an invalid window, the desktop, or an insert-after window that is not a sibling.
bool SetWindowPos(PLATFORM_HWND window, PLATFORM_HWND insert_after, int x, int y, int cx, int cy,
                  unsigned flags);
// SetWindowPos without changing z-order or activation.
bool MoveWindow(PLATFORM_HWND window, int x, int y, int width, int height, bool repaint);

// Grows a client rectangle to the outer rectangle a window of these styles would have: the
// frame (SM_CXFRAME for WS_THICKFRAME, else SM_CXDLGFRAME for WS_DLGFRAME or
// WS_EX_DLGMODALFRAME, else SM_CXBORDER for WS_BORDER), the caption (SM_CYCAPTION when the whole
// of WS_CAPTION is set), the menu bar (SM_CYMENU) and the client edge (SM_CXEDGE for
// WS_EX_CLIENTEDGE, SM_CXBORDER for WS_EX_STATICEDGE). Scroll bars, which the client area of a
// window with WS_VSCROLL or WS_HSCROLL also gives up, are not added, as on the original.
bool AdjustWindowRectEx(gfx::Rect* rect, uint32_t style, bool has_menu, uint32_t ex_style);

}  // namespace platform::ui
