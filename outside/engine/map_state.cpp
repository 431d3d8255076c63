/*
 * Holds one map's view settings and builds new map states. The view's size comes from the
 * control's window, and altitude is stored in kilometres but read and written in the control's
 * distance unit. NewMapState centres the map over the bounding box of every area ring and copies
 * each category's visibility.
 */
#include "outside/engine/engine_state.h"

#include <algorithm>

#include "outside/engine/road_graph.h"
#include "platform/gfx/geometry.h"
#include "platform/ui/window_geometry.h"

namespace engine {

View MapState::CurrentView() const {
  View view;
  view.centre = centre;
  view.altitude_km = altitude_km;
  platform::gfx::Rect client;
  // Without a control, a window or its client rectangle, the View's own default size is kept.
  if (control && control->window != 0 && platform::ui::GetClientRect(control->window, &client)) {
    // Sizes are at least one pixel, even for a collapsed window.
    view.width = std::max(client.width(), 1);
    view.height = std::max(client.height(), 1);
  }
  return view;
}

double MapState::Altitude() const {
  // Miles are the unit when no control is attached.
  return FromKilometres(altitude_km, control ? control->distance_unit : kUnitMiles);
}

void MapState::SetAltitude(double value) {
  // The clamp applies in kilometres, after the conversion.
  altitude_km = std::clamp(ToKilometres(value, control ? control->distance_unit : kUnitMiles),
                           kMinAltitudeKm, kMaxAltitudeKm);
}

std::shared_ptr<MapState> NewMapState(std::shared_ptr<ControlSettings> control,
                                      std::shared_ptr<const WorldIndex> index, int32_t region,
                                      std::string data_file) {
  auto map = std::make_shared<MapState>();
  // An aliasing pointer: 'world' points into the index and shares its ownership, so the index
  // lives as long as either pointer.
  const std::shared_ptr<const CompactWorld> world(index, &index->world);
  map->control = std::move(control);
  map->region = region;
  map->data_file = std::move(data_file);
  // Start over the middle of the world's areas.
  double south = 90, north = -90, west = 180, east = -180;
  for (const Area& area : world->areas) {
    for (const auto& ring : area.rings) {
      for (const LatLon& point : ring) {
        south = std::min(south, point.latitude);
        north = std::max(north, point.latitude);
        west = std::min(west, point.longitude);
        east = std::max(east, point.longitude);
      }
    }
  }
  // Holds only when the areas had at least one point; otherwise the default centre stays.
  if (south <= north)
    map->centre = {(south + north) / 2, (west + east) / 2};
  // One visibility flag per category, in the categories' order.
  map->category_visible.reserve(world->categories.size());
  for (const PlaceCategory& category : world->categories) {
    map->category_visible.push_back(category.visible);
  }
  map->startup_items = {"Getting Started", "Find Nearby Places"};
  std::copy(std::begin(kDefaultSpeedsKmh), std::end(kDefaultSpeedsKmh), map->road_speeds_kmh);
  map->index = std::move(index);
  map->world = world;
  return map;
}

}  // namespace engine
