// What a GIS needs beside an image to place it on the map: a world file (six lines: pixel size,
// rotations, upper-left pixel centre) and a MapInfo raster registration table with four control
// points and the coordinate system.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

// A ground extent and the image that covers it.
struct ImageExtent {
  double x1 = 0, y1 = 0;      // lower left, in the units of the coordinate system
  double x2 = 0, y2 = 0;      // upper right
  int width = 0, height = 0;  // pixels
  int epsg = 0;
};

// A pixel of an image (its centre) and where it lies, in the units of the coordinate system.
struct PixelPosition {
  int column = 0, row = 0;
  double x = 0, y = 0;
};

// The extent of a north-up image of width x height pixels from where some of its pixel centres
// lie: a least-squares line per axis, so every position counts. Nothing unless the positions
// hold two different columns and two different rows.
std::optional<ImageExtent> ExtentFromPixelPositions(const std::vector<PixelPosition>& positions,
                                                    int width, int height, int epsg);

// The world file text: pixel width, 0, 0, negative pixel height, then the centre of the
// upper-left pixel.
std::string WorldFileText(const ImageExtent& extent);

// The world file's name: the image's extension shortened to its first and last letters plus "w"
// ("a.jpg" -> "a.jgw", "a.tif" -> "a.tfw"); "w" added when the image has no extension.
std::string WorldFilePath(const std::string& image_path);

// The MapInfo "CoordSys" clause of an EPSG code: geographic WGS 84 (4326) and NAD 83 (4269),
// UTM zones on NAD 83 (26901-26923) and WGS 84 (32601-32660, 32701-32760), Web Mercator (3857).
// Nothing for other codes.
std::optional<std::string> MapInfoCoordSys(int epsg);

// The registration table for the image file (named relative to the table), its corners as
// control points: upper left, upper right, lower right, lower left. Codes without a known
// coordinate system are registered as non-earth metres.
std::string MapInfoRasterTable(const ImageExtent& extent, const std::string& image_file_name);

// Writes the world file and the ".tab" beside the image; false with *error when one cannot be
// written.
bool WriteGeoreference(const ImageExtent& extent, const std::string& image_path,
                       std::string* error);

}  // namespace host
