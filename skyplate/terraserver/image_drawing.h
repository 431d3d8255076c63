// Drawing on an image file in place, as the label and marker exports do.
#pragma once

#include <functional>
#include <string_view>

#include "platform/gfx/device_context.h"

namespace skyplate {

// Loads the image file, lets 'draw' draw on it with Arial of the given cell height selected and
// black text on the label colour, and saves it over the same path in the format of its
// extension. A file that cannot be loaded or saved stays as it was.
void DrawOnImageFile(std::string_view path, int font_cell_height,
                     const std::function<void(platform::gfx::DeviceContext&)>& draw);

}  // namespace skyplate
