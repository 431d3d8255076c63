// What needs painting: each window keeps the rectangle of its client area that is invalid. A
// visible window with an invalid part gets WM_PAINT from its thread's message loop until it is
// validated (the default handling of WM_PAINT validates it).
#pragma once

#include "platform/gfx/geometry.h"
#include "platform_types.h"

namespace platform::ui {

// Adds a client rectangle (null: the whole client area), clipped to the client area, to what
// needs painting; 'erase' asks for WM_ERASEBKGND before painting. A window without
// WS_CLIPCHILDREN passes it on to the visible children it overlaps. False for an invalid window.
bool InvalidateRect(PLATFORM_HWND window, const gfx::Rect* rect, bool erase);
// Removes the whole invalid part when 'rect' is null or covers it (a rectangle cannot hold what
// a partial validation would leave, so it then stays invalid).
bool ValidateRect(PLATFORM_HWND window, const gfx::Rect* rect);
// The invalid rectangle (empty when none) and, through 'erase' (optional), whether it asked for
// erasing; unlike the original's flag argument this reports rather than erases, since painting
// with a device context belongs to the caller. True when something needs painting.
bool GetUpdateRect(PLATFORM_HWND window, gfx::Rect* rect, bool* erase);
// Sends WM_PAINT straight to a visible window that needs painting.
bool UpdateWindow(PLATFORM_HWND window);

}  // namespace platform::ui
