// Rewriting map image files for host scripts: whitening one colour of a palette picture in place,
// and writing a picture again in the format that another file name's extension names.
#pragma once

#include <string_view>

#include "platform/gfx/color.h"

namespace routewell {

// Loads the picture at 'path' and turns every colour-table entry that equals the colour nearest
// to 'color' in the picture white, then saves it under the same path in the format its extension
// names. A picture without colour table (more than 8 bits per pixel) is only saved again. A file
// that cannot be loaded is reported ("Unable to load map") and left untouched; a failed save
// leaves the file as it was, without a message.
void WhitenMapColor(std::string_view path, platform::gfx::ColorRef color);

// Loads the picture at 'source' and saves it at 'target' in the format that the target's
// extension names (JPEG, PNG, GIF, BMP, TIFF), with the encoder's defaults. A source that cannot
// be loaded is reported ("Unable to load map"); a failed save (an extension without encoder, a
// path that cannot be written) writes nothing, without a message.
void ConvertMapImage(std::string_view source, std::string_view target);

}  // namespace routewell
