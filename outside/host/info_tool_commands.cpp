// Routewell's info tool as a GIS map tool uses it: what lies under a click
// on a map window, the areas around the point or the place there.
#include <cmath>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "outside/host/command.h"
#include "outside/host/engine_start.h"
#include "routewell.h"

namespace host {
namespace {

// The map window's size in pixels; it is passed both to the engine start and to the info tool, and
// the ratio 480/640 sets the window's height in degrees from its width.
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;
constexpr double kKilometresPerMile = 1.609344;
constexpr double kKilometresPerDegree = 111.32;

// Runs the engine's info tool on one click. The tool gets a map window centred on --point that is
// --miles wide. Whatever it leaves in the coordinates and the text buffer is printed and stored in
// the JSON report. The exit code is OK only for a result of 1.
int RunInfoTool(const Options& options, HostSession& session, Report& report) {
  const auto& routewell = session.libraries().routewell;
  const std::vector<double> point = options.Numbers("point", 2, {-83.0045, 39.9585});
  const double miles = options.Number("miles", 4, 0.01, 24000);
  const bool areas = options.Has("areas");
  if (!StartNorthAmericaEngine(session, "Street map", kWindowWidth, kWindowHeight))
    return kExitFailed;
  // The matching uninitialise export is looked up right after the engine starts, and is called
  // just before the success or failure return.
  const auto stop = RequireExport<decltype(MP_UnInitialize)>(routewell, "MP_UnInitialize");

  // The map window shows 'miles' across, the click in its middle.
  double longitude = point[0];
  double latitude = point[1];
  // The width in miles becomes degrees of latitude; the default 4 miles gives 4 × 1.609344 /
  // 111.32 / 2 ≈ 0.028915 degrees either side of the click.
  const double half_width = miles * kKilometresPerMile / kKilometresPerDegree / 2;
  const double half_height = half_width * kWindowHeight / kWindowWidth;
  // A degree of longitude shrinks with cos(latitude): at 39.9585° the cosine is about 0.7665, so
  // the half width is about 0.03772 degrees of longitude.
  const double half_longitude = half_width / std::cos(latitude * std::acos(-1.0) / 180);
  std::vector<char> text(64 * 1024, '\0');
  // The last argument is 0 for --areas and 1 for the place. The coordinates go in by pointer, so
  // what is printed after the call is the values the tool left there.
  const int32_t result = RequireExport<decltype(MP_GetMapInfoTool)>(routewell, "MP_GetMapInfoTool")(
      &longitude, &latitude, text.data(), miles, kWindowWidth, kWindowHeight,
      longitude - half_longitude, latitude - half_height, longitude + half_longitude,
      latitude + half_height, areas ? 0 : 1);
  std::cout << std::fixed << std::setprecision(6) << (areas ? "areas" : "place") << " at "
            << point[0] << ", " << point[1] << ": " << result << "\n";
  // A result of 1 with an empty text counts as a hit with nothing to describe. Any other result
  // prints only the status line.
  if (result == 1 && text[0] != '\0')
    std::cout << text.data() << "\n  at " << longitude << ", " << latitude << "\n";
  else if (result == 1)
    std::cout << "nothing there\n";
  report.json()["result"] = result;
  report.json()["text"] = result == 1 ? std::string(text.data()) : std::string();
  report.json()["longitude"] = longitude;
  report.json()["latitude"] = latitude;
  stop();
  return result == 1 ? kExitOk : kExitFailed;
}

}  // namespace

std::vector<Command> InfoToolCommands() {
  return {{"info",
           "what lies under a click on a map window, with Routewell's info "
           "tool (install the engine first: engine-install, same PLATFORM_PREFIX)",
           {{"--point", "LON,LAT",
             "the click (default: -83.0045,39.9585, by the Scioto in downtown Columbus, Ohio)"},
            {"--miles", "W", "the width the map window shows (default: 4)"},
            {"--areas", "", "the areas around the point instead of the place there"}},
           RunInfoTool}};
}

}  // namespace host
