// The plain state behind the engine's dispatch objects. The objects are thin: a control, a map,
// a location or a marker object holds shared state here, and states only point downwards
// (control settings <- map <- markers), so no reference cycle keeps anything alive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "outside/engine/view.h"
#include "outside/engine/world.h"
#include "platform/com/dispatch.h"
#include "platform_types.h"

namespace engine {

// What the control and its maps share.
struct ControlSettings {
  int32_t version = 17;  // major version, from the registered program identifier
  std::string prog_id;
  int32_t distance_unit = kUnitMiles;
  PLATFORM_HWND window = 0;  // the control's window; 0 once it is destroyed
  bool route_results_shown = true;
  int32_t border_style = 1;
  int16_t appearance = 1;
};

struct MarkerState {
  LatLon position;
  std::string name;
  bool highlighted = false;  // display property 0x6000801
  std::string note;          // display property 0x6000802
  int32_t symbol = 0;        // display property 0x6000803
  bool deleted = false;
};

// A shape on the map: a drive-time zone's outline.
struct ShapeState {
  std::vector<LatLon> vertices;
  bool deleted = false;
};

struct MapState {
  std::shared_ptr<ControlSettings> control;
  std::shared_ptr<const World> world;
  int32_t region = 0;
  std::string data_file;
  LatLon centre;
  double altitude_km = 100.0 * kKilometresPerMile;
  int32_t font = 0;
  int32_t style = 0;
  int32_t option = 0;
  bool saved = true;
  std::vector<bool> category_visible;
  std::vector<std::shared_ptr<MarkerState>> markers;
  std::vector<std::shared_ptr<ShapeState>> shapes;
  // Driving speeds of road classes 1 to 9 in km/h, for drive-time zones and routes.
  double road_speeds_kmh[9] = {};
  std::vector<std::string> startup_items;
  // The live map object of this state, if any (cleared by its destructor), so that a location's
  // parent is the map object the caller already holds.
  platform::com::Dispatch* object = nullptr;

  // The view as the control's window shows it now.
  View CurrentView() const;
  // Altitude in the control's distance unit, and back.
  double Altitude() const;
  void SetAltitude(double value);
};

// A map of a region's world, centred on the world's areas.
std::shared_ptr<MapState> NewMapState(std::shared_ptr<ControlSettings> control,
                                      std::shared_ptr<const World> world, int32_t region,
                                      std::string data_file);

}  // namespace engine
