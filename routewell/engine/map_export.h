// Measuring and scaling the engine's view and exporting it as an image in the temporary folder.
#pragma once

#include <cstdint>
#include <string>

namespace routewell {

// The width of the visible map in miles (the engine's distance unit 0); the control's distance
// unit is left as it was.
double GetMapWidth();

// A wanted map width held within [1, 24000] miles; a width that is not a number counts as 1.
double ClampMapWidth(double target);

// Scales the altitude so that the visible width becomes 'target' miles, held within [1, 24000].
void SetMapWidth(double target);

// Exports the active map's view, 'width' by 'height' pixels: from the clipboard as
// "<temporary folder>\mainmap.gif" (versions 16 and 17; a "mainmap.gif" already there is
// delivered too), else as the map image of a saved web page,
// "<temporary folder>\mpmi_files\image_map.gif". 'result' becomes the image's path; without
// "TEMP" and "TMP" it stays as it was.
// Engine errors throw platform::com::DispatchException.
void ExportMapImage(int32_t height, int32_t width, std::string& result, int16_t flag);

}  // namespace routewell
