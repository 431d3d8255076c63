// The nearest of many places by road: a start set once, then the travel time and distance from
// it to each candidate in turn, on the route of the route cache (the start its first stop, the
// candidate its second).
#pragma once

#include <cstdint>

namespace routewell {

// Puts the start on the route (a route of more than two stops is cleared first) and remembers
// it. 1 set; 0 engine error; -2 map data unavailable.
int16_t SetNearestPlaceStart(double longitude, double latitude);

// The trip time in whole seconds from the start to a place, and in *distance (when not null)
// the road distance in the requested unit. A route without stops (after an engine restart or a
// map switch) gets the remembered start again first (longitude 0, latitude 0 before any).
// 0 the place is the start; -1 the engine found no directions; -2 map data unavailable or
// another engine error. One counted route operation when calculated.
int32_t TravelToNearestPlaceCandidate(double longitude, double latitude, int16_t preference,
                                      double* distance, int16_t distance_unit);

}  // namespace routewell
