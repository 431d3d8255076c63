// Stamping a text label (a capture date) into the top-left corner of an image file.
#pragma once

#include <string_view>

namespace skyplate {

// Draws the label in a framed box at (7, 7) and saves the image over the same path, in the
// format of its extension. An image that cannot be loaded or saved leaves the file unchanged.
void StampImageLabel(std::string_view path, std::string_view label);

}  // namespace skyplate
