// What a GIS needs beside an image to place it on the map: a world file (six lines: pixel size,
// rotations, upper-left pixel centre), the coordinate system where GDAL reads it (a ".aux.xml"
// sidecar) and a MapInfo raster registration table with four control points.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "outside/host/coordinate_system.h"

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

// The registration table for the image file (named relative to the table), its corners as
// control points: upper left, upper right, lower right, lower left, in the system's MapInfo
// clause and units.
std::string MapInfoRasterTable(const ImageExtent& extent, const std::string& coordsys,
                               const std::string& units, const std::string& image_file_name);

// The ".aux.xml" sidecar GDAL reads an image's coordinate system from.
std::string AuxXmlText(const CoordinateSystem& system);

// Why the registration table beside the image may not be replaced, or nothing when it may: it
// does not exist, or it registers this same image as a raster. A vector table (with its ".map",
// ".dat" and ".id") or the registration of another image is kept unless the user says so.
std::optional<std::string> RefusalToReplaceTable(const std::string& image_path);

// The registration table's name: the image's with ".tab".
std::string TablePath(const std::string& image_path);

// The files written beside an image; the table is empty when MapInfo cannot express the
// coordinate system (table_skipped says why).
struct Registration {
  std::string world_file;
  std::string aux_file;
  std::string table;
  std::string table_skipped;
};

// Writes the world file, the ".aux.xml" and the ".tab" beside the image, each whole or not at
// all; nothing with *error when one cannot be written.
std::optional<Registration> WriteGeoreference(const ImageExtent& extent,
                                              const CoordinateSystem& system,
                                              const std::string& image_path, std::string* error);

}  // namespace host
