// The times of a calculated route: when each direction begins and when each stop is reached and
// left, from the planned departure (or back from the planned arrival), with the time spent at
// the stops in between and, when the driver's day is limited, waits for the next day's start.
#pragma once

#include <memory>

#include "outside/engine/engine_state.h"

namespace engine {

// Dates are the engine's: days since 30 December 1899, the time of day in the fraction, which
// counts forward from midnight also for days before then (-1.25 is 29 December, 06:00).
double DateToDays(double date);
double DaysToDate(double days);
double TimeOfDay(double date);

// The result of a plan for the route's stops and settings, its times filled in.
std::shared_ptr<const RouteResult> ScheduleRoute(const RouteState& route, RoutePlan plan);

}  // namespace engine
