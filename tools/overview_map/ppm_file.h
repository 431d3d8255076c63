// Writes a bitmap as a binary PPM file, a format that image converters such as GDAL's
// gdal_translate read, until the platform saves PNG files itself.
#pragma once

#include <string>

#include "platform/gfx/bitmap.h"

namespace overview_map {

bool WritePpmFile(const platform::gfx::Bitmap& bitmap, const std::string& path);

}  // namespace overview_map
