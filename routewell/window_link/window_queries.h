// What host scripts read from the GIS's windows: where the mouse is over a window, and whether
// the product's menu is already in a window's menu bar.
#pragma once

#include "platform/gfx/geometry.h"
#include "platform_types.h"

namespace routewell {

// The cursor in the window's client coordinates; (-1, -1) when it lies left of or above the
// client area, or further right or down than the window's outer width or height, and for a
// window that is not valid. The outer size is the measure, so the right and bottom frame can
// count as inside.
platform::gfx::Point MousePositionIn(PLATFORM_HWND window);

// Whether a top-level item of the window's menu bar has "Cartocra" in its text (compared with
// case); false for a window without menu bar.
bool HasCartocrateMenu(PLATFORM_HWND window);

}  // namespace routewell
