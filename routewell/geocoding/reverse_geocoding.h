// Naming what lies at a point: the first object there with a street address, and for points
// away from any road the road that a route stop placed on the point is moved onto.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace routewell {

// The name of the first object at the point (in the map view, zoomed to an altitude of 1) that
// has a street text. Nothing when none has, the map data is unavailable or the engine fails.
// The view stays at the point.
std::optional<std::string> ReverseGeocode(double longitude, double latitude);

// Results of placing the stop for an off-road point.
inline constexpr int32_t kStopPlaced = 1;
inline constexpr int32_t kStopFailed = 0;           // an engine error after the point was located
inline constexpr int32_t kPointHasNoLocation = -1;  // also without a map

// Replaces the route's stops by one stop "Start" on the point and drags it with the mouse in the
// engine's window, which puts a dragged stop down on the nearest road.
int32_t PlaceOffRoadStop(double longitude, double latitude);

// The name of the first object under the route's first stop: after PlaceOffRoadStop, the road
// it was moved onto. Nothing without a stop, an object there, or on an engine error.
std::optional<std::string> OffRoadStopName();

}  // namespace routewell
