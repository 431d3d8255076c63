// The one record of the running engine that every engine operation of the library reads: the
// region of the active map, the GIS window it works for, the hidden window hosting the engine's
// control and the control's active map, the installed engine version and where that version
// keeps each region's map data.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/dispatch_driver.h"
#include "platform_types.h"
#include "routewell/engine/map_point_ctrl.h"

namespace routewell {

inline constexpr int16_t kNoRegion = -1;
inline constexpr int16_t kNorthAmerica = 1;
inline constexpr int16_t kEurope = 2;

// Where a region's map data file is kept: beside the installed engine, and where the
// installation says it is (a folder of the installed engine, a CD-ROM drive or a network share).
struct RegionDataFiles {
  std::string install_file;
  std::string configured_file;
};

// Other places to find the current region's data file: drive roots ("E:\") each followed by
// the same suffix. Built on the first check after a map switch.
struct DriveCandidates {
  int32_t count = -1;  // -1: not built
  std::vector<std::string> roots;
  std::string suffix;
};

// The basis of turning engine locations into latitude and longitude: the north pole and the
// west-equator location (latitude 0, longitude -90) on the map they were made on, and the
// engine's half and quarter circumference of the earth (in kilometres). Empty until first
// needed for a map; dropped whenever the map changes.
struct ReferenceLocations {
  platform::com::DispatchDriver north_pole;
  platform::com::DispatchDriver west_equator;
  platform::com::DispatchDriver map;
  double half_circumference = 0;
  double quarter_circumference = 0;
  double pi = 0;
};

// The active map's route and that route's stop collection, taken from the map by the first
// routing call that finds them empty and kept until the map changes or the engine is recycled.
struct RouteCache {
  platform::com::DispatchDriver route;
  platform::com::DispatchDriver stops;

  void Release() {
    stops.Release();
    route.Release();
  }
};

struct EngineState {
  int16_t current_region = kNoRegion;
  PLATFORM_HWND mapinfo_window = 0;
  PLATFORM_HWND host_window = 0;  // hidden, top-most; parents the control
  std::unique_ptr<CMapPointCtrl> map_control;
  platform::com::DispatchDriver active_map;  // empty when no map is open
  int16_t engine_version = 9;
  bool raise_engine_priority = false;
  PLATFORM_HWND standard_toolbar_button = 0;  // the fifth button of the "Standard" toolbar
  ReferenceLocations reference_locations;
  platform::com::DispatchDriver found_location_marker;  // the one marker the finding exports place
  RouteCache route_cache;
  RegionDataFiles north_america;
  RegionDataFiles europe;
  DriveCandidates drive_candidates;

  // The data files of a region: 1 North America, any other value Europe.
  RegionDataFiles& DataFiles(int32_t region) {
    return region == kNorthAmerica ? north_america : europe;
  }
};

// The library's engine state, empty at load.
EngineState& TheEngineState();

}  // namespace routewell
