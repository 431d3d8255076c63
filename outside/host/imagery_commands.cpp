// The imagery side of gishost: a map image of an extent with its capture date and registration,
// the best imagery type of an extent and the region the time zone suggests.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "outside/host/command.h"
#include "outside/host/georeference.h"
#include "outside/host/image_output.h"
#include "outside/host/service_diagnosis.h"
#include "skyplate.h"

namespace host {
namespace {

// Placed in both date-point coordinates when the user passes "none"; it picks the message text and
// goes to the export as is.
constexpr double kNoCapturePoint = -9999.0;

// The defaults: a square kilometre of Tennessee in UTM zone 16 north, dated at its centre.
const std::vector<double> kDefaultExtent = {500000, 4000000, 501000, 4001000};
// Longitude then latitude, the order --date-point takes.
const std::vector<double> kDefaultDatePoint = {-86.9944, 36.1437};

// Any code other than 2 or 3, including an unexpected answer, is named as an aerial photograph.
const char* ImageryTypeName(int type) {
  switch (type) {
    case 2:
      return "topographic map";
    case 3:
      return "urban colour photograph";
    default:
      return "aerial photograph";
  }
}

// Anything not listed is reported as an unknown result.
const char* MapResultMeaning(int result) {
  switch (result) {
    case 1:
      return "the image was written";
    case -1:
      return "the map service host setting names no host";
    case -2:
      return "the request could not be opened";
    case -3:
      return "the service answered with no JPEG image (no file was made)";
    case -10:
      return "the service wanted a login, and the login dialog was cancelled";
    case -4:
      return "a network or file failure (service down, time-out, or the file could not be written)";
    default:
      return "an unknown result";
  }
}

int RunImagery(const Options& options, HostSession& session, Report& report) {
  const std::vector<double> extent = options.Numbers("extent", 4, kDefaultExtent);
  // Equal coordinates are refused too, so the extent always has width and height.
  if (extent[2] <= extent[0] || extent[3] <= extent[1])
    throw UsageError("--extent: the second corner must lie right of and above the first");
  // Width and height are limited to 1..8000, so the world file never divides by zero.
  ImageExtent image{extent[0],
                    extent[1],
                    extent[2],
                    extent[3],
                    options.Integer("width", 800, 1, 8000),
                    options.Integer("height", 600, 1, 8000),
                    options.Integer("epsg", 26916, 1, 999999)};
  // Resolved before any file or network work, so an unknown EPSG code stops the command at once.
  const CoordinateSystem system = RequireCoordinateSystem(image.epsg);
  const int type = options.Integer("type", 1, 1, 3);
  std::vector<double> date_point = {kNoCapturePoint, kNoCapturePoint};
  // An absent --date-point reads as "" and falls to the default point; only the word "none" keeps
  // the sentinel.
  if (options.Text("date-point", "") != "none")
    date_point = options.Numbers("date-point", 2, kDefaultDatePoint);

  const std::filesystem::path out =
      options.Text("out", std::string(kOutputDirectory) + "/imagery.jpg");
  std::error_code error;
  // Only the default folder is created; a folder the user names must already exist, or the check
  // below fails.
  if (!options.Has("out"))
    std::filesystem::create_directories(out.parent_path(), error);
  // A bare file name has no parent path, so the current directory is checked.
  const std::filesystem::path folder = out.has_parent_path() ? out.parent_path() : ".";
  if (!std::filesystem::is_directory(folder, error)) {
    std::cerr << "gishost: cannot write " << out.string() << ": the folder " << folder.string()
              << " does not exist\n";
    return kExitFailed;
  }
  // Checked before the request, so a refused table means no image is fetched either.
  RefuseToReplaceTable(out.string(), options.Has("overwrite"));

  const auto& skyplate = session.libraries().skyplate;
  if (options.Has("proxy")) {
    const std::string proxy = options.Text("proxy", "");
    // Split at the last colon: "gateway:3128" gives host "gateway" and port 3128, and a host with
    // colons keeps them.
    const size_t colon = proxy.rfind(':');
    if (colon == std::string::npos)
      throw UsageError("--proxy takes HOST:PORT");
    // A one-entry Options gives the port the same integer parsing and the 1..65535 range check as
    // other options.
    const Options port_option({{"proxy port", proxy.substr(colon + 1)}});
    const int port = port_option.Integer("proxy port", 0, 1, 65535);
    RequireExport<decltype(AL_SetUpProxyServer)>(skyplate, "AL_SetUpProxyServer")(
        proxy.substr(0, colon).c_str(), port, options.Text("proxy-user", "").c_str(),
        options.Text("proxy-password", "").c_str());
  }

  char request[256];
  // snprintf cuts the line at 255 characters instead of overflowing.
  std::snprintf(request, sizeof request,
                "Requesting %s, %d x %d pixels, of %.10g,%.10g - %.10g,%.10g (EPSG:%d)%s",
                ImageryTypeName(type), image.width, image.height, image.x1, image.y1, image.x2,
                image.y2, image.epsg,
                date_point[0] == kNoCapturePoint ? "" : ", dated at its capture-date point");
  report.Info(request);
  auto* get_map = RequireExport<decltype(AL_GetTerraServiceMap)>(skyplate, "AL_GetTerraServiceMap");
  const int32_t width = image.width;
  const int32_t height = image.height;
  // The export takes the capture-date point latitude first.
  const int result =
      get_map(image.x1, image.y1, image.x2, image.y2, image.epsg, out.string().c_str(), &width,
              &height, type, 0, date_point[1], date_point[0]);
  // Recorded even on failure, so a failed run still reports its code.
  report.json()["result"] = result;
  if (result != 1) {
    std::cerr << "gishost: result " << result << ": " << MapResultMeaning(result) << "\n";
    // Only -4, the network or file case, gets the service diagnosis.
    if (result == -4)
      DiagnoseImageryService(session);
    return kExitFailed;
  }
  std::string write_error;
  // The sidecars are written only after the export returned 1, for the same path the table check
  // used.
  const auto registration = WriteGeoreference(image, system, out.string(), &write_error);
  if (!registration) {
    std::cerr << "gishost: the image was written, but " << write_error << "\n";
    return kExitFailed;
  }
  std::cout << "Result 1: " << MapResultMeaning(1) << "\n";
  PrintRegistration(report, out.string(), *registration, system);
  return kExitOk;
}

int RunBestType(const Options& options, HostSession& session, Report& report) {
  if (!options.Has("extent"))
    throw UsageError("--extent is required");
  // Unlike imagery, the corners are not checked for order and go to the export as given.
  const std::vector<double> extent = options.Numbers("extent", 4, {});
  auto* best = RequireExport<decltype(AL_GetBestAerialImageType)>(session.libraries().skyplate,
                                                                  "AL_GetBestAerialImageType");
  const int type = best(extent[0], extent[1], extent[2], extent[3]);
  // The type name is made plural, e.g. "1 (aerial photographs)".
  std::cout << type << " (" << ImageryTypeName(type) << "s)\n";
  report.json()["type"] = type;
  report.json()["type_name"] = std::string(ImageryTypeName(type)) + "s";
  return kExitOk;
}

int RunDefaultRegion(const Options&, HostSession& session, Report& report) {
  static const char* const kRegions[] = {"North America", "United Kingdom", "Western Europe",
                                         "the world"};
  auto* region = RequireExport<decltype(AL_GetDefaultMapFromTimeZone)>(
      session.libraries().skyplate, "AL_GetDefaultMapFromTimeZone");
  const int code = region();
  // Codes 0 to 3 index kRegions; any other code prints as unknown.
  const char* const name = code >= 0 && code <= 3 ? kRegions[code] : "unknown";
  std::cout << code << " (" << name << ")\n";
  report.json()["region"] = code;
  report.json()["region_name"] = name;
  return kExitOk;
}

int RunDefaultView(const Options& options, HostSession& session, Report& report) {
  auto* dialog = RequireExport<decltype(AL_ShowDefaultMapViewDlg)>(session.libraries().skyplate,
                                                                   "AL_ShowDefaultMapViewDlg");
  // The option's range matches int16_t so the cast keeps the value, and the dialog may change
  // choice through the pointer.
  int16_t choice = static_cast<int16_t>(options.Integer("current", 3, -32768, 32767));
  dialog(session.windows().frame(), &choice);
  std::cout << "default map view: " << choice << "\n";
  report.json()["default_view"] = choice;
  return kExitOk;
}

}  // namespace

// Each entry gives the command name, its help line, its options as name, value hint and help, and
// the function run for it.
std::vector<Command> ImageryCommands() {
  return {
      {"imagery",
       "a map image of an extent with its capture date, a world file, its coordinate system "
       "(.aux.xml) and a MapInfo table",
       {{"--extent", "X1,Y1,X2,Y2",
         "lower-left and upper-right corners (500000,4000000,501000,4001000)"},
        {"--epsg", "N", "coordinate system of the corners, any EPSG code PROJ knows (26916)"},
        {"--width", "N", "image width in pixels (800)"},
        {"--height", "N", "image height in pixels (600)"},
        {"--type", "1|2|3", "aerial photograph, topographic map, urban colour photograph (1)"},
        {"--date-point", "LON,LAT",
         "where the capture date is looked up, or none (-86.9944,36.1437)"},
        {"-o,--out", "FILE", "the JPEG image (gishost-output/imagery.jpg)"},
        {"--overwrite", "", "replace a table beside the image that is not its registration"},
        {"--proxy", "HOST:PORT", "send requests through a proxy"},
        {"--proxy-user", "USER", "the proxy's user name"},
        {"--proxy-password", "PASSWORD", "the proxy's password"}},
       RunImagery},
      {"best-type",
       "the best aerial imagery type at the centre of an extent in degrees",
       {{"--extent", "X1,Y1,X2,Y2", "longitudes and latitudes of two corners (required)"}},
       RunBestType},
      {"default-region", "the map region the computer's time zone suggests", {}, RunDefaultRegion},
      {"default-view",
       "the default map view dialog; prints the value it leaves",
       {{"--current", "N", "the value the dialog opens with (3)"}},
       RunDefaultView},
  };
}

}  // namespace host
