// Routewell's geocoding as a GIS script uses it on the fixture world: a small table of addresses
// geocoded one record at a time, a place found by name, and a point named by its street, on the
// road and away from it.
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "outside/host/command.h"
#include "routewell.h"

namespace host {
namespace {

struct AddressRecord {
  const char* street;
  const char* city;
  const char* state;
  const char* postal_code;
};

// Fixture world addresses: one clean match, a street in two towns, one the world lacks (its
// postal code is there).
constexpr AddressRecord kTable[] = {
    {"151 Main St", "Alder Creek", "Washington", "98101"},
    {"Main St", "", "Washington", ""},
    {"1 Nowhere Rd", "", "", "98004"},
};

std::string Outcome(int32_t code) {
  switch (code) {
    case 1:
      return "one good match";
    case 2:
      return "chosen in the match dialog";
    case 3:
      return "the first of several";
    case 4:
      return "the postal code alone";
    case -1:
      return "the run was cancelled";
    default:
      return "not geocoded";
  }
}

std::string Position(double latitude, double longitude) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(6) << latitude << ", " << longitude;
  return text.str();
}

void GeocodeTable(const platform::Library& routewell, bool interactive) {
  const auto geocode = RequireExport<decltype(MP_GeocodeAddress)>(routewell, "MP_GeocodeAddress");
  int record = 0;
  for (const AddressRecord& address : kTable) {
    ++record;
    const std::string status =
        "Record " + std::to_string(record) + " of " + std::to_string(std::size(kTable));
    double longitude = 0;
    double latitude = 0;
    const int32_t code =
        geocode(address.street, address.city, "", address.state, address.postal_code, 0, &longitude,
                &latitude, 0, 1, interactive ? 1 : 0, status.c_str());
    std::string line;
    for (const char* part : {address.street, address.city, address.state, address.postal_code}) {
      if (*part != '\0')
        line += (line.empty() ? "" : ", ") + std::string(part);
    }
    std::cout << "geocode \"" << line << "\": " << code << " (" << Outcome(code) << ")";
    if (code > 0)
      std::cout << " at " << Position(latitude, longitude);
    std::cout << "\n";
    if (code == -1)
      break;
  }
}

void NamePoint(const platform::Library& routewell, double latitude, double longitude) {
  char name[256] = "";
  const int32_t on_road = RequireExport<decltype(MP_ReverseGeocode)>(
      routewell, "MP_ReverseGeocode")(&longitude, &latitude, name);
  std::cout << "reverse geocode " << Position(latitude, longitude) << ": "
            << (on_road == 1 ? "\"" + std::string(name) + "\"" : "nothing with a street address")
            << "\n";
  const int32_t placed = RequireExport<decltype(MP_InitOffRoadReverseGeocode)>(
      routewell, "MP_InitOffRoadReverseGeocode")(&longitude, &latitude);
  name[0] = '\0';
  const int32_t named = placed == 1 ? RequireExport<decltype(MP_GetOffRoadReverseGeocode)>(
                                          routewell, "MP_GetOffRoadReverseGeocode")(name)
                                    : 0;
  std::cout << "nearest road " << Position(latitude, longitude) << ": "
            << (named == 1 ? "\"" + std::string(name) + "\"" : "none") << "\n";
}

int RunGeocode(const Options& options, HostSession& session) {
  const auto& routewell = session.libraries().routewell;
  const std::vector<double> point = options.Numbers("point", 2, {47.6003, -122.342});
  const std::string place = options.Text("find", "Harbor Grill");
  int16_t north_america = 0;
  int16_t europe = 0;
  RequireExport<decltype(MP_GetMapRegionsInstalled)>(routewell, "MP_GetMapRegionsInstalled")(
      session.windows().frame(), &north_america, &europe);
  const PLATFORM_HWND map_window = session.windows().AddMapWindow("Street map", 640, 480);
  const auto stop = RequireExport<decltype(MP_UnInitialize)>(routewell, "MP_UnInitialize");
  if (RequireExport<decltype(MP_Initialize)>(routewell, "MP_Initialize")(1, map_window) != 1) {
    std::cerr << "gishost: the engine did not start with a map of North America (install it "
                 "first: engine-install)\n";
    stop();
    return kExitFailed;
  }

  GeocodeTable(routewell, options.Has("interactive"));

  double longitude = 0;
  double latitude = 0;
  char name[256] = "";
  if (RequireExport<decltype(MP_FindLocation)>(routewell, "MP_FindLocation")(
          0, &longitude, &latitude, name, place.c_str()) == 1) {
    std::cout << "find \"" << place << "\": \"" << name << "\" at " << Position(latitude, longitude)
              << "\n";
  } else {
    std::cout << "find \"" << place << "\": not found\n";
  }

  NamePoint(routewell, point[0], point[1]);
  stop();
  return kExitOk;
}

}  // namespace

std::vector<Command> GeocodeCommands() {
  return {{"geocode",
           "geocode a small table of the fixture world's addresses, find a place and name a "
           "point by its street with Routewell's engine (install it first: engine-install, same "
           "PLATFORM_PREFIX)",
           "  --interactive      offer ambiguous addresses in the match dialog\n"
           "  --find TEXT        the place to find (default: Harbor Grill)\n"
           "  --point LAT,LON    the point to name (default: 47.6003,-122.342, off Main St)\n",
           {{"find", "point"}, {"interactive"}},
           RunGeocode}};
}

}  // namespace host
