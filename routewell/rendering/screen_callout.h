// The call-out that host scripts draw straight onto a window to show text at a point: a pale
// yellow box with the text and a marker dot. The window's pixels under it are saved first, so
// that it can be taken off again; one call-out is shown at a time.
#pragma once

#include <string_view>

#include "platform_types.h"

namespace routewell {

// Takes the last call-out off its window, then draws a new one for the point (x, y) of the
// window's client area: the dot on the point and the box below and to the right of it, or to its
// left where the box would not fit before the right edge, or above and to its left where it would
// not fit above the bottom edge. A line feed in 'text' starts a new line. Nothing happens for a
// window that is not valid (the last call-out stays).
void DrawScreenCallout(PLATFORM_HWND window, int x, int y, std::string_view text);

// Puts back what the last call-out covered, in the window it was drawn in, and forgets it;
// nothing when no call-out is shown.
void EraseScreenCallout();

}  // namespace routewell
