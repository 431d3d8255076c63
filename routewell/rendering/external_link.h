// Opening the map's area in a web map (Live Search Maps, Yahoo Maps, Google Maps) in the user's
// browser: the address of each service, the browser program named by the classes root, and
// the start of that program, with the system's handler of web addresses to fall back on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace routewell {

enum WebMapService : int16_t { kLiveSearchMaps = 0, kYahooMaps = 1, kGoogleMaps = 2 };

struct WebMapView {
  double latitude = 0;  // of the centre, degrees
  double longitude = 0;
  // Live Search Maps and Yahoo Maps: the ground resolution; Google Maps: the longitude span.
  double resolution_or_longitude_span = 0;
  double latitude_span = 0;  // Google Maps only
  int32_t aerial = 0;        // 1 asks for the aerial view
};

// The zoom level of Live Search Maps (1 to 19) whose ground resolution is closest to the one
// given; 19 when none is near.
int LiveSearchLevel(double latitude, double resolution);
// The magnification of Yahoo Maps (16 to 1) whose ground resolution is closest to the one given;
// 'fallback' when none is near.
int YahooMagnification(double latitude, double resolution, int32_t fallback);

// The service's address for the view; empty for a type that names no service.
std::string WebMapUrl(int16_t type, const WebMapView& view);

// The program of a browser's registered open command: the quoted path (when its first quote
// comes before the last backslash, everything between the first and the last quote), else the
// text up to the first space after the last backslash, else the whole command.
std::string BrowserProgramOf(std::string_view command);

// Starts the browser that "http\shell\open\command" of the classes root names with the address;
// when that cannot start, opens the address with the system's handler.
void OpenInBrowser(const std::string& url);

}  // namespace routewell
