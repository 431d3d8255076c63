// Reading back what is drawn on a window, for the tests of what Routewell draws onto the GIS's
// windows.
#pragma once

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"
#include "platform_types.h"

namespace routewell_test {

// A background in which no two neighbours are alike, so that a pixel put back in the wrong
// place shows; 'seed' varies it between windows.
platform::gfx::ColorRef Pattern(int x, int y, int seed = 0);

// Paints the pattern over the window's client area.
void PaintPattern(PLATFORM_HWND window, int seed = 0);

// A copy of the window's client area as it is now.
platform::gfx::Bitmap ClientPixels(PLATFORM_HWND window);

// How many pixels differ between two pictures of the same size; 'bounds' (optional) gets the
// rectangle around them.
int Differences(const platform::gfx::Bitmap& a, const platform::gfx::Bitmap& b,
                platform::gfx::Rect* bounds = nullptr);

}  // namespace routewell_test
