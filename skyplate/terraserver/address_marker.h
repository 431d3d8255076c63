// Marking a point on a map image: a small circle on the point and a framed text box beside it.
#pragma once

#include <string_view>

#include "platform/gfx/geometry.h"

namespace skyplate {

struct AddressMarkerLayout {
  platform::gfx::Rect marker;  // the circle's bounding box
  platform::gfx::Rect box;     // filled and framed
  platform::gfx::Rect text;    // where the text goes
};

// Where the marker, the box and the text go for a point (x, y) and a text of w by h pixels: the
// box 3 pixels below and right of the point, with a 3-pixel margin around the text. Points and
// sizes of any value are laid out without overflow; coordinates far outside any image are held
// there.
AddressMarkerLayout LayOutAddressMarker(int x, int y, platform::gfx::Size text);

// Draws the marker and the text into the image file and saves it over the same path. An image
// that cannot be loaded or saved leaves the file unchanged.
void AddAddressToMapImage(int x, int y, std::string_view path, std::string_view text);

}  // namespace skyplate
