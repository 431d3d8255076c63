// Routes through the engine: stops added one by one, the route calculated from a time of day
// with a segment preference and optionally the quickest order of stops, the travel between two
// points in one call, and discarding the route.
#pragma once

#include <cstdint>

namespace routewell {

// Adds a stop at a longitude and latitude to the route, named by its number ("%d"), with the
// time spent at it (ignored for the first stop). 1 added; 0 engine error (no map, a position
// the engine refuses, minutes it refuses: the stop then stays with no time); -2 map data
// unavailable.
int16_t AddRoutePoint(double longitude, double latitude, int16_t stop_number, int16_t minutes);

struct RouteRequest {
  int16_t time_mode = 1;  // 1: the time is the departure from the first stop; else the arrival
  // The time of day ("9:05 AM"); 09:00 when it is not a time, and then the caller's text is
  // emptied. May be null (09:00).
  char* time_text = nullptr;
  int16_t preference = 0;     // the engine's segment preference, for every leg
  int16_t optimise = 0;       // 1: the stops between the first and last in the quickest order
  int16_t distance_unit = 0;  // the engine's unit of the distance result
};

// Calculates the route through the stops added: the trip time in whole seconds and, in
// *distance (when not null), the route's length in the requested unit (0.0 unless calculated).
// -1 the engine found no directions; -2 map data unavailable or another engine error. The
// control's distance unit is put back afterwards.
int32_t CalculateRoute(const RouteRequest& request, double* distance);

// The trip time in whole seconds between two points on a fresh route (which replaces the stops
// added before and is cleared again), and in *distance (when not null) its length in metres
// (kilometres × 1000, truncated). 0 map data unavailable, identical points or an engine error;
// -1 a point has no location.
int32_t TravelBetween(double longitude1, double latitude1, double longitude2, double latitude2,
                      int32_t* distance);

// Clears a calculated route: 1 cleared (one counted route operation); 0 no route, or not
// calculated; -2 engine error.
int16_t ClearRoute();

// Removes the route and its display from the map; every error is swallowed.
void HideRouteResults();

}  // namespace routewell
