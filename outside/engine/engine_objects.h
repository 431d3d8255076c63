// The engine's dispatch objects, made from the shared state, and the member identifiers each
// answers (the tables are in docs/engine.md).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "outside/engine/engine_state.h"
#include "platform/com/dispatch_ref.h"
#include "platform/com/variant.h"

namespace engine {

// What a location found under a pixel or by a search also answers: a name, a type and maybe a
// street address.
struct FoundObject {
  std::string name;
  int32_t type = kTypeOther;
  std::optional<StreetAddress> address;
};

platform::com::DispatchRef MakeControl(std::shared_ptr<ControlSettings> settings);
// The map object of a state: the live one when there is one, else a new one.
platform::com::DispatchRef MapObjectOf(const std::shared_ptr<MapState>& map);
platform::com::DispatchRef MakeLocation(std::shared_ptr<MapState> map, LatLon position,
                                        double altitude_km,
                                        std::optional<FoundObject> found = std::nullopt);
// A find's result: a found object shown on the map by a pushpin until the object is deleted.
platform::com::DispatchRef MakeShownResult(std::shared_ptr<MapState> map, LatLon position,
                                           double altitude_km, FoundObject found,
                                           std::shared_ptr<MarkerState> shown);
platform::com::DispatchRef MakeStreetAddress(StreetAddress address);
// A collection of the given items (count, item by 1-based index) with a match quality.
platform::com::DispatchRef MakeCollection(std::vector<platform::com::Variant> items,
                                          int32_t quality = 0);
platform::com::DispatchRef MakeMarker(std::shared_ptr<MapState> map,
                                      std::shared_ptr<MarkerState> marker);
platform::com::DispatchRef MakePlaceCategories(std::shared_ptr<MapState> map);
platform::com::DispatchRef MakeStartUp(std::shared_ptr<MapState> map);
platform::com::DispatchRef MakeSavedWebPages(std::shared_ptr<MapState> map);
platform::com::DispatchRef MakeShapes(std::shared_ptr<MapState> map);
platform::com::DispatchRef MakeRoute(std::shared_ptr<MapState> map);

// The position and map of one of our location objects; nothing for any other object.
struct LocationValue {
  std::shared_ptr<MapState> map;
  LatLon position;
  double altitude_km = 0;
};
std::optional<LocationValue> LocationOf(const platform::com::DispatchRef& object);

}  // namespace engine
