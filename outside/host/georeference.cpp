/*
 * Turns where an image lies into the sidecar files a GIS reads beside it. ExtentFromPixelPositions
 * fits an extent from known pixel centres. The text functions render an extent and a
 * CoordinateSystem, and the path functions name the sidecars after the image. WriteGeoreference
 * writes them all, and callers check RefusalToReplaceTable first so that an unrelated .tab
 * survives.
 */
#include "outside/host/georeference.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "platform/base/files.h"

namespace host {
namespace {

// Plain decimals, as GIS readers expect, with the fewest digits that read back exactly.
std::string Number(double value) {
  // With no precision, to_chars gives the shortest exact form; in fixed notation that is at most
  // 309 integer digits or 324 decimals plus sign and point, so 400 characters hold it and
  // written.ptr marks its end.
  char text[400];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return std::string(text, written.ptr);
}

// The line value = offset + slope * coordinate through the points, by least squares; nothing
// when all coordinates are equal.
struct Line {
  double offset;
  double slope;
};
// The fitted line passes through the means with slope = covariance / variance. Example: (0.5, 100)
// and (1.5, 110) give means 1 and 105, covariance 5, variance 0.5, slope 10 and offset 95.
std::optional<Line> FitLine(const std::vector<std::pair<double, double>>& points) {
  if (points.empty())
    return std::nullopt;
  double mean_coordinate = 0, mean_value = 0;
  for (const auto& [coordinate, value] : points) {
    mean_coordinate += coordinate;
    mean_value += value;
  }
  mean_coordinate /= static_cast<double>(points.size());
  mean_value /= static_cast<double>(points.size());
  double covariance = 0, variance = 0;
  for (const auto& [coordinate, value] : points) {
    covariance += (coordinate - mean_coordinate) * (value - mean_value);
    variance += (coordinate - mean_coordinate) * (coordinate - mean_coordinate);
  }
  if (variance == 0)
    return std::nullopt;
  const double slope = covariance / variance;
  return Line{mean_value - slope * mean_coordinate, slope};
}

}  // namespace

// Each axis is fitted on its own, columns against x and rows against y, so the image is taken as
// unrotated. Example: the centres of columns 0 and 799 at x 500000.625 and 500999.375 give slope
// 1.25 and offset 500000, so x1 = 500000 and x2 = 501000.
std::optional<ImageExtent> ExtentFromPixelPositions(const std::vector<PixelPosition>& positions,
                                                    int width, int height, int epsg) {
  // Pixel centres lie half a pixel in from the pixel's edges.
  std::vector<std::pair<double, double>> columns, rows;
  for (const PixelPosition& position : positions) {
    columns.emplace_back(position.column + 0.5, position.x);
    rows.emplace_back(position.row + 0.5, position.y);
  }
  const auto across = FitLine(columns);
  const auto down = FitLine(rows);
  if (!across || !down)
    return std::nullopt;
  // Row 0 is the top edge, so the row line's offset becomes y2 and its value at height becomes y1;
  // for north-up images the slope is negative and y1 < y2.
  return ImageExtent{across->offset,
                     down->offset + down->slope * height,
                     across->offset + across->slope * width,
                     down->offset,
                     width,
                     height,
                     epsg};
}

// Example: x 500000..501000 over 800 pixels and y 4000000..4001000 over 600 pixels give 1.25, 0,
// 0, -1.666..., 500000.625 and 4000999.1666.... The height is negated because rows count down
// while y grows up.
std::string WorldFileText(const ImageExtent& extent) {
  const double pixel_width = (extent.x2 - extent.x1) / extent.width;
  const double pixel_height = (extent.y2 - extent.y1) / extent.height;
  return Number(pixel_width) + "\n0\n0\n" + Number(-pixel_height) + "\n" +
         Number(extent.x1 + pixel_width / 2) + "\n" + Number(extent.y2 - pixel_height / 2) + "\n";
}

std::string WorldFilePath(const std::string& image_path) {
  const std::filesystem::path path(image_path);
  const std::string extension = path.extension().string();
  // extension() keeps its dot, so a size under 2 means no extension or a bare dot, and "w" goes
  // onto the whole path ("a" -> "aw").
  if (extension.size() < 2)
    return image_path + "w";
  std::filesystem::path world = path;
  // ".tiff" becomes ".t" + "f" + "w" = ".tfw".
  world.replace_extension(extension.substr(0, 2) + extension.back() + "w");
  return world.string();
}

std::string MapInfoRasterTable(const ImageExtent& extent, const std::string& coordsys,
                               const std::string& units, const std::string& image_file_name) {
  const auto point = [](double x, double y, int column, int row, int number) {
    return "  (" + Number(x) + "," + Number(y) + ") (" + std::to_string(column) + "," +
           std::to_string(row) + ") Label \"Pt " + std::to_string(number) + "\"";
  };
  // Pixel (0,0) pairs with (x1, y2) because y2 is the top edge; (width, height) is the far corner
  // of the last pixel, not its centre.
  return "!table\n!version 300\n!charset WindowsLatin1\n\nDefinition Table\n  File \"" +
         image_file_name + "\"\n  Type \"RASTER\"\n" + point(extent.x1, extent.y2, 0, 0, 1) +
         ",\n" + point(extent.x2, extent.y2, extent.width, 0, 2) + ",\n" +
         point(extent.x2, extent.y1, extent.width, extent.height, 3) + ",\n" +
         point(extent.x1, extent.y1, 0, extent.height, 4) + "\n  " + coordsys + "\n  Units \"" +
         units + "\"\n";
}

std::string AuxXmlText(const CoordinateSystem& system) {
  std::string wkt;
  // Escaping one character at a time keeps quotes in the WKT from ending the XML element, and an
  // inserted & is never escaped twice.
  for (const char c : system.wkt) {
    switch (c) {
      case '&':
        wkt += "&amp;";
        break;
      case '<':
        wkt += "&lt;";
        break;
      case '>':
        wkt += "&gt;";
        break;
      case '"':
        wkt += "&quot;";
        break;
      default:
        wkt += c;
    }
  }
  // GDAL's images are x then y; the mapping says which axis of the system each one is.
  return std::string("<PAMDataset>\n  <SRS dataAxisToSRSAxisMapping=\"") +
         (system.north_first ? "2,1" : "1,2") + "\">" + wkt + "</SRS>\n</PAMDataset>\n";
}

std::string TablePath(const std::string& image_path) {
  std::filesystem::path table(image_path);
  table.replace_extension(".tab");
  return table.string();
}

std::optional<std::string> RefusalToReplaceTable(const std::string& image_path) {
  const std::string table = TablePath(image_path);
  std::error_code error;
  // With the error_code overload a failed check returns false, so an unreadable location counts as
  // no table.
  if (!std::filesystem::exists(table, error))
    return std::nullopt;
  const std::string name = std::filesystem::path(table).filename().string();
  std::string companions;
  for (const char* extension : {".map", ".dat", ".id"}) {
    std::filesystem::path companion(table);
    companion.replace_extension(extension);
    if (std::filesystem::exists(companion, error))
      companions += (companions.empty() ? "" : ", ") + companion.filename().string();
  }
  if (!companions.empty())
    return name + " is a vector table (" + companions + " beside it)";
  std::ifstream in(table, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Spaces and tabs are trimmed at both ends and a trailing \r is dropped, so indented clauses and
  // CRLF files still match.
  const auto has_line = [&text](const std::string& wanted) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
      const size_t start = line.find_first_not_of(" \t");
      const size_t end = line.find_last_not_of(" \t\r");
      if (start != std::string::npos && line.substr(start, end + 1 - start) == wanted)
        return true;
    }
    return false;
  };
  const std::string image_name = std::filesystem::path(image_path).filename().string();
  if (!has_line("Type \"RASTER\""))
    return name + " is a table of its own, not a raster registration";
  if (!has_line("File \"" + image_name + "\""))
    return name + " registers another image, not " + image_name;
  return std::nullopt;
}

// The files are written in a fixed order and the first failure stops there, so earlier files stay
// written; *error is set only on failure.
std::optional<Registration> WriteGeoreference(const ImageExtent& extent,
                                              const CoordinateSystem& system,
                                              const std::string& image_path, std::string* error) {
  Registration written;
  written.world_file = WorldFilePath(image_path);
  written.aux_file = image_path + ".aux.xml";
  if (!platform::WriteFileAtomically(written.world_file, WorldFileText(extent))) {
    *error = "cannot write " + written.world_file;
    return std::nullopt;
  }
  if (!platform::WriteFileAtomically(written.aux_file, AuxXmlText(system))) {
    *error = "cannot write " + written.aux_file;
    return std::nullopt;
  }
  // Without a MapInfo clause, success comes back with the reason in place of a table path.
  if (!system.coordsys) {
    written.table_skipped = system.no_coordsys_reason;
    return written;
  }
  const std::string table = TablePath(image_path);
  if (!platform::WriteFileAtomically(
          table, MapInfoRasterTable(extent, *system.coordsys, system.units,
                                    std::filesystem::path(image_path).filename().string()))) {
    *error = "cannot write " + table;
    return std::nullopt;
  }
  written.table = table;
  return written;
}

}  // namespace host
