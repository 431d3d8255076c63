// Converting points between screen and client coordinates, and finding the window at a point.
#pragma once

#include "platform/gfx/geometry.h"
#include "platform_types.h"

namespace platform::ui {

// False for an invalid window or a null point.
bool ClientToScreen(PLATFORM_HWND window, gfx::Point* point);
bool ScreenToClient(PLATFORM_HWND window, gfx::Point* point);

// Converts points from the client coordinates of 'from' to those of 'to' (0 or the desktop:
// screen coordinates). Returns the horizontal offset in the low and the vertical offset in the
// high 16 bits, as the original does; 0 for an invalid window or null points with a count.
int MapWindowPoints(PLATFORM_HWND from, PLATFORM_HWND to, gfx::Point* points, unsigned count);
// The same for both corners of a rectangle.
int MapWindowPoints(PLATFORM_HWND from, PLATFORM_HWND to, gfx::Rect* rect);

// The deepest visible window at a screen point, topmost first. The search goes no deeper than a
// disabled window: a disabled child yields its parent, a disabled top-level window itself.
// 0 when no window is there.
PLATFORM_HWND WindowFromPoint(gfx::Point screen_point);

// The topmost direct child of 'parent' that contains a point in the parent's client
// coordinates, skipping invisible and/or disabled children as 'flags' (kCwp...) say; the parent
// itself when no child does; 0 when the point lies outside the parent's client area or the
// handle is invalid. ChildWindowFromPoint skips no child, as on the original.
PLATFORM_HWND ChildWindowFromPointEx(PLATFORM_HWND parent, gfx::Point point, unsigned flags);
PLATFORM_HWND ChildWindowFromPoint(PLATFORM_HWND parent, gfx::Point point);

}  // namespace platform::ui
