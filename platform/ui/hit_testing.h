// Finding the window at a screen point with the window table already locked (internal).
#pragma once

#include "platform/gfx/geometry.h"
#include "platform/ui/window_table.h"

namespace platform::ui {

// See WindowFromPoint.
PLATFORM_HWND WindowAt(WindowTable& windows, gfx::Point screen_point);

}  // namespace platform::ui
