#include "outside/host/georeference.h"

#include <charconv>
#include <filesystem>
#include <utility>

#include "platform/base/files.h"

namespace host {
namespace {

// Plain decimals, as GIS readers expect, with the fewest digits that read back exactly.
std::string Number(double value) {
  char text[400];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return std::string(text, written.ptr);
}

std::string Utm(int zone, int datum, double false_northing) {
  return "CoordSys Earth Projection 8, " + std::to_string(datum) + ", \"m\", " +
         std::to_string(-183 + 6 * zone) + ", 0, 0.9996, 500000, " + Number(false_northing);
}

// The line value = offset + slope * coordinate through the points, by least squares; nothing
// when all coordinates are equal.
struct Line {
  double offset;
  double slope;
};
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
  return ImageExtent{across->offset,
                     down->offset + down->slope * height,
                     across->offset + across->slope * width,
                     down->offset,
                     width,
                     height,
                     epsg};
}

std::string WorldFileText(const ImageExtent& extent) {
  const double pixel_width = (extent.x2 - extent.x1) / extent.width;
  const double pixel_height = (extent.y2 - extent.y1) / extent.height;
  return Number(pixel_width) + "\n0\n0\n" + Number(-pixel_height) + "\n" +
         Number(extent.x1 + pixel_width / 2) + "\n" + Number(extent.y2 - pixel_height / 2) + "\n";
}

std::string WorldFilePath(const std::string& image_path) {
  const std::filesystem::path path(image_path);
  const std::string extension = path.extension().string();
  if (extension.size() < 2)
    return image_path + "w";
  std::filesystem::path world = path;
  world.replace_extension(extension.substr(0, 2) + extension.back() + "w");
  return world.string();
}

std::optional<std::string> MapInfoCoordSys(int epsg) {
  if (epsg == 4326)
    return "CoordSys Earth Projection 1, 104";
  if (epsg == 4269)
    return "CoordSys Earth Projection 1, 74";
  if (epsg == 3857)
    return "CoordSys Earth Projection 10, 157, \"m\", 0";
  if (epsg >= 26901 && epsg <= 26923)
    return Utm(epsg - 26900, 74, 0);
  if (epsg >= 32601 && epsg <= 32660)
    return Utm(epsg - 32600, 104, 0);
  if (epsg >= 32701 && epsg <= 32760)
    return Utm(epsg - 32700, 104, 10000000);
  return std::nullopt;
}

std::string MapInfoRasterTable(const ImageExtent& extent, const std::string& image_file_name) {
  const auto point = [](double x, double y, int column, int row, int number) {
    return "  (" + Number(x) + "," + Number(y) + ") (" + std::to_string(column) + "," +
           std::to_string(row) + ") Label \"Pt " + std::to_string(number) + "\"";
  };
  const auto coordsys = MapInfoCoordSys(extent.epsg);
  const bool geographic = extent.epsg == 4326 || extent.epsg == 4269;
  return "!table\n!version 300\n!charset WindowsLatin1\n\nDefinition Table\n  File \"" +
         image_file_name + "\"\n  Type \"RASTER\"\n" + point(extent.x1, extent.y2, 0, 0, 1) +
         ",\n" + point(extent.x2, extent.y2, extent.width, 0, 2) + ",\n" +
         point(extent.x2, extent.y1, extent.width, extent.height, 3) + ",\n" +
         point(extent.x1, extent.y1, 0, extent.height, 4) + "\n  " +
         coordsys.value_or("CoordSys NonEarth Units \"m\"") + "\n  Units \"" +
         (geographic ? "degree" : "m") + "\"\n";
}

bool WriteGeoreference(const ImageExtent& extent, const std::string& image_path,
                       std::string* error) {
  const std::filesystem::path image(image_path);
  std::filesystem::path table = image;
  table.replace_extension(".tab");
  const std::string world = WorldFilePath(image_path);
  if (!platform::WriteFileAtomically(world, WorldFileText(extent))) {
    *error = "cannot write " + world;
    return false;
  }
  if (!platform::WriteFileAtomically(table.string(),
                                     MapInfoRasterTable(extent, image.filename().string()))) {
    *error = "cannot write " + table.string();
    return false;
  }
  return true;
}

}  // namespace host
