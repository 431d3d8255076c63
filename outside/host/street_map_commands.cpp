// Routewell's street maps as a GIS asks for them: the engine started for a map window, one
// street map of an extent with its seven control points, and the image registered for the GIS.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "outside/host/command.h"
#include "outside/host/georeference.h"
#include "outside/host/image_output.h"
#include "platform/base/environment.h"
#include "platform/base/paths.h"
#include "platform/gfx/image_file.h"
#include "platform/gfx/image_format.h"
#include "routewell.h"

namespace host {
namespace {

// MP_SphericalDistance's result is divided by this, so that distance is taken to be in metres.
constexpr double kMetresPerMile = 1609.344;
constexpr int kGeographicWgs84 = 4326;
// Downtown Columbus, Ohio, from the Scioto to the Interstate 71 loop, in the installed world of
// North America.
const std::vector<double> kDefaultExtent = {-83.015, 39.95, -82.98, 39.972};

// The names follow the control point order: the four corners clockwise from top left, the middles
// of the left and right edges, then the centre. Their indices match the columns and rows in
// RunStreetMap's pixels lambda.
const char* const kControlPointNames[7] = {
    "top left",           "top right",           "bottom right", "bottom left",
    "middle of the left", "middle of the right", "centre"};

// The engine keeps its files in the temporary folder; without one, "C:\Temp" of the prefix.
void EnsureTemporaryFolder() {
  // TEMP is set only when neither TEMP nor TMP exists. Creating the folder ignores errors, so an
  // existing folder is not a failure.
  if (platform::GetEnvironmentValue("TEMP") || platform::GetEnvironmentValue("TMP"))
    return;
  platform::SetEnvironmentValue("TEMP", "C:\\Temp");
  std::error_code error;
  std::filesystem::create_directories(*platform::ToNativePath("C:\\Temp"), error);
}

std::string Degrees(double value) {
  char text[64];
  // Always six decimals, so -83.015 prints as -83.015000.
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

// The engine draws GIF; the map is drawn into a file of its own beside the target and written
// in the format the target's name asks for, so the target is written whole or not at all.
bool WriteInRequestedFormat(const std::string& drawn, const std::string& target,
                            std::string* error) {
  std::error_code ignored;
  // A GIF target simply takes the drawn file's place by renaming it. The drawn file sits in the
  // same folder, so the rename stays on one file system.
  if (*platform::gfx::EncoderForPath(target) == platform::gfx::ImageFormat::kGif) {
    std::filesystem::rename(drawn, target, ignored);
    if (ignored)
      *error = "cannot write " + target + ": " + ignored.message();
    return !ignored;
  }
  const auto loaded = platform::gfx::LoadImageFile(drawn);
  // The drawn file is removed whether or not it decoded, so a failed conversion leaves only the
  // untouched target.
  std::filesystem::remove(drawn, ignored);
  if (!loaded.bitmap) {
    *error = loaded.error;
    return false;
  }
  return platform::gfx::SaveImageFile(*loaded.bitmap, target, error);
}

int RunStreetMap(const Options& options, HostSession& session, Report& report) {
  const std::vector<double> extent = options.Numbers("extent", 4, kDefaultExtent);
  // The corners must be ordered: the default -83.015,39.95,-82.98,39.972 passes, while equal
  // longitudes, or corners given top right first, are refused.
  if (extent[2] <= extent[0] || extent[3] <= extent[1])
    throw UsageError("--extent: the second corner must lie right of and above the first");
  int32_t width = options.Integer("width", 640, 1, 8000);
  int32_t height = options.Integer("height", 480, 1, 8000);
  const int region = options.Integer("region", 1, 1, 2);
  const auto& routewell = session.libraries().routewell;
  const double centre_latitude = (extent[1] + extent[3]) / 2;
  const double centre_longitude = (extent[0] + extent[2]) / 2;
  // Gives the width of the extent in miles along its middle latitude, from the west edge to the
  // east edge. For the default extent, 0.035 degrees of longitude near latitude 39.96 is about 3
  // km, or about 1.86 miles.
  const double extent_miles =
      RequireExport<decltype(MP_SphericalDistance)>(routewell, "MP_SphericalDistance")(
          centre_latitude, centre_latitude, extent[0], extent[2]) /
      kMetresPerMile;
  // The width in miles is passed by pointer below, and the value the engine leaves there is what
  // gets printed and recorded.
  double target = options.Number("miles", extent_miles, 1, 24000);

  // Made absolute so parent_path names a real folder even for a bare file name.
  const std::filesystem::path out = std::filesystem::absolute(
      options.Text("out", std::string(kOutputDirectory) + "/street-map.gif"));
  if (!platform::gfx::EncoderForPath(out.string()))
    throw UsageError("--out: the extension of " + out.string() +
                     " names no image format (.gif .png .jpg .bmp .tif)");
  const CoordinateSystem system = RequireCoordinateSystem(kGeographicWgs84);
  std::error_code error;
  // Only the default folder is created; a folder named by --out must already exist.
  if (!options.Has("out"))
    std::filesystem::create_directories(out.parent_path(), error);
  if (!std::filesystem::is_directory(out.parent_path(), error)) {
    std::cerr << "gishost: cannot write " << out.string() << ": the folder "
              << out.parent_path().string() << " does not exist\n";
    return kExitFailed;
  }
  RefuseToReplaceTable(out.string(), options.Has("overwrite"));
  // The drawing goes to a file beside the target, so it never overwrites the target itself and can
  // be renamed onto it.
  const std::string drawn = out.string() + ".drawing.gif";

  // Runs before the engine starts, because the engine keeps its files in that folder.
  EnsureTemporaryFolder();
  int16_t north_america = 0;
  int16_t europe = 0;
  RequireExport<decltype(MP_GetMapRegionsInstalled)>(routewell, "MP_GetMapRegionsInstalled")(
      session.windows().frame(), &north_america, &europe);
  // The map window takes the requested pixel size.
  const PLATFORM_HWND map_window = session.windows().AddMapWindow("Street map", width, height);
  const int16_t started =
      RequireExport<decltype(MP_Initialize)>(routewell, "MP_Initialize")(region, map_window);
  report.Info("engine started with region " + std::to_string(region) + ": " +
              std::to_string(started));
  // Looked up before the start is checked, so a failed start still shuts the engine down.
  const auto stop = RequireExport<decltype(MP_UnInitialize)>(routewell, "MP_UnInitialize");
  if (started != 1) {
    stop();
    std::cerr << "gishost: the engine did not start (install it into this prefix first: "
                 "engine-install)\n";
    return kExitFailed;
  }

  std::ostringstream request;
  request << "Requesting a street map, " << width << " x " << height << " pixels, of " << extent[0]
          << "," << extent[1] << " - " << extent[2] << "," << extent[3] << ", " << target
          << " miles wide";
  report.Info(request.str());
  // Only the centre is filled in before the call. The seven positions read afterwards are whatever
  // MP_GetMap2 leaves in these arrays.
  double longitudes[7] = {};
  double latitudes[7] = {};
  longitudes[6] = centre_longitude;
  latitudes[6] = centre_latitude;
  // Width, height and the miles are passed by pointer; the pixel positions below use the width and
  // height as they stand after this call.
  const int16_t result = RequireExport<decltype(MP_GetMap2)>(routewell, "MP_GetMap2")(
      extent[0], extent[1], extent[2], extent[3], 0, drawn.c_str(), longitudes, latitudes, &width,
      &height, options.Integer("font", 0, 0, 32767), options.Integer("style", 0, 0, 32767), &target,
      0);
  // The engine is shut down right after drawing; everything after this works only on the drawn
  // file.
  stop();
  std::cout << "Result " << result << ": the map shows " << target << " miles\n";
  report.json()["result"] = result;
  report.json()["miles"] = target;

  // Loading the drawing checks that it decodes and gives its real size, which the extent below
  // uses instead of the requested size.
  const auto loaded = platform::gfx::LoadImageFile(drawn);
  std::string write_error;
  if (!loaded.bitmap || !WriteInRequestedFormat(drawn, out.string(), &write_error)) {
    std::error_code ignored;
    // On failure the drawing is removed. If it was already renamed onto the target, the removal
    // finds nothing.
    std::filesystem::remove(drawn, ignored);
    std::cerr << "gishost: no street map was written: "
              << (loaded.bitmap ? write_error : loaded.error) << "\n";
    return kExitFailed;
  }
  // Gives the pixel for control point k. For 640 by 480, right is 639 and bottom is 479, so the
  // centre is (319, 239) and the middle of the right edge is (639, 239).
  const auto pixels = [&](int k) {
    const int right = width - 1, bottom = height - 1;
    const int columns[7] = {0, right, right, 0, 0, right, right / 2};
    const int rows[7] = {0, 0, bottom, bottom, bottom / 2, bottom / 2, bottom / 2};
    return PixelPosition{columns[k], rows[k], longitudes[k], latitudes[k]};
  };
  std::vector<PixelPosition> positions;
  auto& points = report.json()["control_points"];
  for (int k = 0; k < 7; ++k) {
    positions.push_back(pixels(k));
    points.push_back({{"column", positions.back().column},
                      {"row", positions.back().row},
                      {"longitude", longitudes[k]},
                      {"latitude", latitudes[k]}});
    std::cout << "  control point " << k << " (" << positions.back().column << ", "
              << positions.back().row << ", " << kControlPointNames[k]
              << "): " << Degrees(longitudes[k]) << ", " << Degrees(latitudes[k]) << "\n";
  }
  const auto image_extent = ExtentFromPixelPositions(positions, loaded.bitmap->width(),
                                                     loaded.bitmap->height(), kGeographicWgs84);
  // If the control points give no extent, nothing is registered and the error names that case
  // rather than write_error.
  const auto registration =
      image_extent ? WriteGeoreference(*image_extent, system, out.string(), &write_error)
                   : std::nullopt;
  if (!registration) {
    std::cerr << "gishost: the street map cannot be registered: "
              << (image_extent ? write_error : "its control points do not span it") << "\n";
    return kExitFailed;
  }
  std::cout << "  size                " << loaded.bitmap->width() << " x "
            << loaded.bitmap->height() << "\n";
  PrintRegistration(report, out.string(), *registration, system);
  // Even after the map is written and registered, the exit code is a failure unless MP_GetMap2
  // returned 1.
  return result == 1 ? kExitOk : kExitFailed;
}

}  // namespace

// Registers the single street-map command with its options and RunStreetMap as its handler.
std::vector<Command> StreetMapCommands() {
  return {{"street-map",
           "a street map of an extent from Routewell's map engine with its control points, a "
           "world file, its coordinate system (.aux.xml) and a MapInfo raster table (install "
           "the engine first: engine-install, same PLATFORM_PREFIX)",
           {{"--extent", "X1,Y1,X2,Y2",
             "longitudes and latitudes of two corners in degrees (default "
             "-83.015,39.95,-82.98,39.972: downtown Columbus, Ohio)"},
            {"--width", "N", "the image width in pixels (640)"},
            {"--height", "N", "the image height in pixels (480)"},
            {"--miles", "W",
             "the width the map shows (default: the extent's width at its middle "
             "latitude)"},
            {"--font", "N", "the map's font (0)"},
            {"--style", "N", "the map's style (0)"},
            {"--region", "N", "the map region: 1 North America (default), 2 Europe"},
            {"-o,--out", "FILE",
             "the image, in the format its extension names: .gif .png .jpg .bmp .tif (default "
             "gishost-output/street-map.gif)"},
            {"--overwrite", "", "replace a table beside the image that is not its registration"}},
           RunStreetMap}};
}

}  // namespace host
