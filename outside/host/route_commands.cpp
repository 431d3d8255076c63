// Routewell's routes as a GIS drives them: stops added one by one, the route calculated from a
// time of day while the progress window shows, and the directions read one by one.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "outside/host/command.h"
#include "routewell.h"

namespace host {
namespace {

struct Stop {
  double longitude;
  double latitude;
};

// "LON,LAT/LON,LAT/...": at least two stops.
std::vector<Stop> ParseStops(const std::string& text) {
  std::vector<Stop> stops;
  size_t start = 0;
  // The loop also runs once after the last slash, so "a,b/c,d" gives two pairs. A trailing slash,
  // or an empty text, gives an empty pair, and that pair is rejected below as a usage error.
  while (start <= text.size()) {
    const size_t end = std::min(text.find('/', start), text.size());
    const std::string pair = text.substr(start, end - start);
    char* after_longitude = nullptr;
    const double longitude = std::strtod(pair.c_str(), &after_longitude);
    char* after_latitude = nullptr;
    // The latitude is parsed only after a comma. Without one, after_latitude stays null, but the
    // check below tests for the comma first and stops before reading it.
    const double latitude =
        *after_longitude == ',' ? std::strtod(after_longitude + 1, &after_latitude) : 0;
    // Each check rejects one case. No number at all fails the first test and a missing comma the
    // second. No digits after the comma fail the third, and trailing text such as "1,2x" fails the
    // last. Leading spaces pass, because strtod skips them, so " -82.9, 39.9" is accepted.
    if (after_longitude == pair.c_str() || *after_longitude != ',' ||
        after_latitude == after_longitude + 1 || *after_latitude != '\0') {
      throw UsageError("--stops: \"" + pair + "\" is not LONGITUDE,LATITUDE");
    }
    stops.push_back({longitude, latitude});
    start = end + 1;
  }
  // A single pair such as "-82.99,39.96" parses but is refused here.
  if (stops.size() < 2)
    throw UsageError("--stops: a route needs at least two stops");
  return stops;
}

int RunRoute(const Options& options, HostSession& session, Report&) {
  const auto& routewell = session.libraries().routewell;
  // From BalletMet, 322 Mount Vernon Avenue downtown, to 1540 Olentangy River Road by the
  // university, where the installed world of North America geocodes those addresses.
  const std::vector<Stop> stops =
      ParseStops(options.Text("stops", "-82.992575,39.969398/-83.025665,39.992555"));
  const std::string time = options.Text("time", "9:00 AM");
  const int shortest = options.Has("shortest") ? 1 : 0;
  // The engine receives unit 0 for miles and 1 for kilometres. The same code goes to both
  // MP_CalcRoute and MP_GetDirection, so every printed distance uses the one unit name.
  const int unit = options.Has("miles") ? 0 : 1;
  const char* unit_name = unit == 0 ? "mi" : "km";

  int16_t north_america = 0;
  int16_t europe = 0;
  RequireExport<decltype(MP_GetMapRegionsInstalled)>(routewell, "MP_GetMapRegionsInstalled")(
      session.windows().frame(), &north_america, &europe);
  const PLATFORM_HWND map_window = session.windows().AddMapWindow("Route", 640, 480);
  // Looked up before the engine starts, so a missing export throws before anything is running, and
  // every later exit, including a failed start, can shut the engine down.
  const auto stop_engine = RequireExport<decltype(MP_UnInitialize)>(routewell, "MP_UnInitialize");
  // Region 1 is started in the new map window; any answer but 1 counts as a failed start.
  if (RequireExport<decltype(MP_Initialize)>(routewell, "MP_Initialize")(1, map_window) != 1) {
    std::cout << "the engine did not start with a map of North America\n";
    stop_engine();
    return kExitFailed;
  }

  auto* add = RequireExport<decltype(MP_AddRoutePoint)>(routewell, "MP_AddRoutePoint");
  for (size_t index = 0; index < stops.size(); ++index) {
    // Stops are numbered from 1 in the order given, and each call's raw answer is printed beside
    // its stop.
    const int added =
        add(stops[index].longitude, stops[index].latitude, static_cast<int32_t>(index + 1), 0);
    std::cout << "stop " << index + 1 << " at " << stops[index].longitude << ", "
              << stops[index].latitude << ": " << added << "\n";
  }

  // The progress dialog is hidden right after the calculation, whether or not it found a route.
  RequireExport<decltype(MP_ShowRouteProgressDlg)>(routewell, "MP_ShowRouteProgressDlg")(
      map_window, shortest, 1);
  // The call receives a writable, terminated copy of the time. If its first character is empty
  // after the call, for example from --time "", the output prints the default time as not
  // understood.
  std::vector<char> time_text(time.begin(), time.end());
  time_text.push_back('\0');
  double distance = 0;
  const int32_t seconds = RequireExport<decltype(MP_CalcRoute)>(routewell, "MP_CalcRoute")(
      1, time_text.data(), shortest, options.Has("optimise") ? 1 : 0, &distance, unit);
  RequireExport<decltype(MP_HideRouteProgressDlg)>(routewell, "MP_HideRouteProgressDlg")();
  // Any negative result is a failure: -1 means no directions were found, and every other negative
  // value is reported as an engine error with its number.
  if (seconds < 0) {
    std::cout << "no route: " << (seconds == -1 ? "the engine found no directions" : "engine error")
              << " (" << seconds << ")\n";
    stop_engine();
    return kExitFailed;
  }
  // The seconds are split into minutes and seconds, so 754 prints as 12 min 34 s.
  std::printf("%s route leaving at %s: %d min %d s, %.2f %s\n",
              shortest != 0 ? "shortest" : "quickest",
              time_text[0] != '\0' ? time_text.data() : "9:00 AM (the time was not understood)",
              seconds / 60, seconds % 60, distance, unit_name);

  const int16_t count =
      RequireExport<decltype(MP_GetNumberOfDirections)>(routewell, "MP_GetNumberOfDirections")();
  auto* direction = RequireExport<decltype(MP_GetDirection)>(routewell, "MP_GetDirection");
  // Directions are numbered from 1 through count inclusive; a count of zero or less prints none.
  for (int16_t index = 1; index <= count; ++index) {
    // The buffers start empty, so a field the call leaves unfilled prints as nothing.
    char text[512] = "";
    char start[32] = "";
    char road[512] = "";
    double length = 0;
    double days = 0;
    int16_t type = 0;
    int16_t stop = 0;
    direction(index, text, start, &length, &days, road, unit, &type, &stop);
    std::printf("%3d  %s  %-34s %6.2f %s", index, start, text, length, unit_name);
    // Only directions of type 9 carry a stop number, which is printed after them.
    if (type == 9)
      std::printf("  (stop %d)", stop);
    std::printf("\n");
  }
  // The route is cleared before the engine is shut down.
  RequireExport<decltype(MP_ClearRoute)>(routewell, "MP_ClearRoute")();
  stop_engine();
  return kExitOk;
}

}  // namespace

// Registers the single route command with its options and RunRoute as its handler.
std::vector<Command> RouteCommands() {
  return {{"route",
           "plan a route through stops with Routewell's engine and print "
           "its directions (install the engine first: engine-install, same PLATFORM_PREFIX)",
           {{"--stops", "LON,LAT/LON,LAT/...",
             "the stops, in order (default: 322 Mount Vernon Avenue to 1540 Olentangy River "
             "Road, Columbus, Ohio)"},
            {"--time", "TEXT", "leaving the first stop at this time (default 9:00 AM)"},
            {"--shortest", "", "the shortest way instead of the quickest"},
            {"--optimise", "", "the stops between the first and last in the best order"},
            {"--miles", "", "distances in miles instead of kilometres"}},
           RunRoute}};
}

}  // namespace host
