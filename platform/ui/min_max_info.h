// The sizes a window may take: WM_GETMINMAXINFO with its defaults (internal).
#pragma once

#include <cstdint>

#include "platform/ui/window_geometry.h"

namespace platform::ui {

// Top-level windows that are sizable or overlapped are held within their tracking sizes.
bool HasTrackingLimits(uint32_t style);

// The defaults (maximised: the screen, or a child's parent's client area, plus the frame on
// every side; tracking sizes from the system metrics) as the window's procedure left them after
// WM_GETMINMAXINFO. All zero for an invalid window.
MinMaxInfo QueryMinMaxInfo(PLATFORM_HWND window);

}  // namespace platform::ui
