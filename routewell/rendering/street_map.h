// Street map images of a ground extent: the one-call request that shows the extent, exports the
// view and delivers the image with its control points, and the steps that do the same in parts
// (bounding box, size, font and style, generation, delivery, control points one by one).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "routewell/rendering/control_points.h"

namespace routewell {

// The largest image side in pixels a request may ask for.
inline constexpr int32_t kMaximumImageSide = 8000;

// Two opposite corners of an extent: longitudes x, latitudes y, in degrees.
struct MapCorners {
  double x1, y1, x2, y2;
};

// The border the engine window has around the image in the one-call request: 10 pixels for
// version 13, 6 for the others.
int ImageBorderFor(int16_t engine_version);

struct StreetMapRequest {
  MapCorners corners;
  std::string output_path;
  // Seven each; element 6 holds the centre on input and every element a control point after.
  std::span<double, kControlPointCount> longitudes;
  std::span<double, kControlPointCount> latitudes;
  int32_t width;  // of the image, pixels
  int32_t height;
  int16_t font;
  int16_t style;
  double* target_width;  // miles, in and out: the clamped target, at the end the final width
  int16_t export_flag;
};

// Shows the extent, exports it, moves the image to the output path (replacing a file there) and
// fills the control points. True when the final width is within 100 miles of the clamped
// target; false otherwise (the image and the points are delivered all the same), and when the
// engine has no map, the size is outside [1, kMaximumImageSide], the map data cannot be found,
// nothing could be exported or moved, or the engine failed (its description shown in a message
// box).
bool GetStreetMap(const StreetMapRequest& request);

// The steps. Each needs a running engine with a map and is false (or does nothing) without one.
// Engine errors are swallowed and give false.
bool SetMapBoundingBox(const MapCorners& corners);
// Sizes the engine windows for a following generation; nothing for a size outside
// [1, kMaximumImageSide].
void SetImageSize(int32_t width, int32_t height);
void SetFontAndStyle(int16_t font, int16_t style);
// Shows the bounding box around the centre at the set size and exports it; the box is used up.
// False without a bounding box, without "TEMP" and "TMP" (after the message "Unable to export
// image. Please check environment variables.") and when the export cannot be made.
bool GenerateMapImage(double longitude, double latitude, int16_t export_flag, double target);
// Moves the last generated image to 'path' (a file there is replaced; once moved, a later call
// leaves 'path' alone) and gives the final width: true when within 250 miles of the target.
bool DeliverMapImage(const std::string& path, double* final_width);
// Where a pixel of the view lies.
bool MapControlPoint(Pixel pixel, double* longitude, double* latitude);

}  // namespace routewell
