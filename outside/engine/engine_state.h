// The plain state behind the engine's dispatch objects. The objects are thin: a control, a map,
// a location or a marker object holds shared state here, and states only point downwards
// (control settings <- map <- markers), so no reference cycle keeps anything alive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "outside/engine/route_plan.h"
#include "outside/engine/view.h"
#include "outside/engine/world.h"
#include "outside/engine/world_index.h"
#include "platform/com/control.h"
#include "platform/com/dispatch.h"
#include "platform_types.h"

namespace engine {

struct MapState;
struct StopState;

// What the control and its maps share.
struct ControlSettings {
  int32_t version = 17;  // major version, from the registered program identifier
  std::string prog_id;
  int32_t distance_unit = kUnitMiles;
  PLATFORM_HWND window = 0;  // the control's window; 0 once it is destroyed
  bool route_results_shown = true;
  int32_t border_style = 1;
  int16_t appearance = 1;
  std::weak_ptr<MapState> active_map;                    // for the mouse in the control's window
  platform::com::ControlActivation activation{nullptr};  // toward the hosting container's site
  // A stop being dragged with the mouse, and where the mouse holds it.
  struct StopDrag {
    std::weak_ptr<StopState> stop;
    double offset_x = 0;
    double offset_y = 0;
    bool captured = false;  // the drag took the mouse capture and gives it back
  } drag;
};

struct MarkerState {
  LatLon position;
  std::string name;
  bool highlighted = false;  // display property 0x6000801
  std::string note;          // display property 0x6000802
  int32_t symbol = 0;        // display property 0x6000803
  bool deleted = false;
};

// A shape on the map: a drive-time zone's outline and its holes.
struct ShapeState {
  std::vector<LatLon> vertices;
  std::vector<std::vector<LatLon>> holes;
  bool deleted = false;
};

// A stop of the route (a waypoint).
struct StopState {
  LatLon position;
  double altitude_km = 0;
  std::string name;
  double duration_days = 0;              // time spent at the stop, as a fraction of a day
  int32_t preference = kPreferQuickest;  // of the leg that leaves the stop
  bool deleted = false;
};

// A calculated route: the plan, with each direction's start time and each stop's arrival and
// departure, in days since 30 December 1899 counted straight on (not the engine's dates).
struct RouteResult {
  RoutePlan plan;
  std::vector<std::shared_ptr<StopState>> stops;  // as they were when calculated
  std::vector<double> step_start;
  std::vector<double> arrival;
  std::vector<double> departure;
  double trip_days = 0;     // from leaving the first stop to reaching the last
  double driving_days = 0;  // the driving alone
};

// The map's route: its stops, when it starts or must end, the driver's day, and the result of the
// last calculation, which any change to the route discards.
struct RouteState {
  std::vector<std::shared_ptr<StopState>> stops;
  // Set by the first stop's departure or the last stop's arrival; the later setting counts.
  double planned_time = 8.0 / 24;  // 08:00
  bool planned_is_arrival = false;
  bool day_limited = false;  // drive only between the day's start and end times
  double day_start = 8.0 / 24;
  double day_end = 18.0 / 24;
  std::shared_ptr<const RouteResult> result;
  std::shared_ptr<StopState> selected;
};

struct MapState {
  std::shared_ptr<ControlSettings> control;
  std::shared_ptr<const WorldIndex> index;
  std::shared_ptr<const CompactWorld> world;  // the index's world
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
  std::shared_ptr<RouteState> route = std::make_shared<RouteState>();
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
                                      std::shared_ptr<const WorldIndex> index, int32_t region,
                                      std::string data_file);

}  // namespace engine
