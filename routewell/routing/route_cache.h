// What every routing operation shares: the engine's time unit, the route cache of the engine
// state filled from the active map, and the engine's own "no directions" failure.
#pragma once

#include <cstdint>
#include <exception>

#include "routewell/engine/engine_state.h"

namespace routewell {

// The engine counts durations in days; one minute as a fraction of a day, rounded up slightly.
inline constexpr double kDayPerMinute = 0.0006944445;

// The map data of the current region can be reached (asking the GIS window's user for the disc
// while it cannot).
bool CurrentMapDataAvailable();

// Switches the control's display of route results off (nothing without a control).
void HideRouteDisplay();

// Whole seconds of a duration in days (truncated toward zero, held within 32 bits).
int32_t SecondsOfDays(double days);

// Takes the active map's route into the cache when it is empty, and that route's stop collection
// when that is empty. Engine errors (no active map) throw platform::com::DispatchException.
RouteCache& FillRouteCache();

// True when an engine error says that the engine found no way through the stops: its text (the
// first 255 characters) holds "Unable to get directions".
bool IsNoDirectionsError(const std::exception& error);

// The active map's location at a latitude and longitude (and altitude). Engine errors throw
// platform::com::DispatchException.
platform::com::DispatchRef MapLocationAt(double latitude, double longitude, double altitude);

// The active map's location at a latitude and longitude, with the altitude the routing
// operations place their stops at.
platform::com::DispatchRef StopLocationAt(double latitude, double longitude);

}  // namespace routewell
