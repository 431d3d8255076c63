// What the engine assumes for routes and drive-time zones: the distance unit, the driving speed
// of each road class of the route's driver profile, a drive-distance mode in which the five
// main road classes run at the same speed, and the engine's default speeds.
#pragma once

#include <cstdint>

namespace routewell {

// Sets the control's distance unit (the engine's code: 0 miles, 1 kilometres); errors swallowed.
void SetDistanceUnit(int16_t unit);

// Sets or reads the speed of a road class, in the distance unit per hour. The setter swallows
// errors (a class or speed the engine refuses); the getter gives -1 for them.
void SetRoadSpeed(int32_t road_class, int32_t speed);
int32_t GetRoadSpeed(int32_t road_class);

// The highest speed of road classes 1 to 9 in a distance unit, which is put back afterwards;
// -1 on failure.
int16_t GetFastestRoadSpeed(int16_t unit);

// Drive-distance mode: saves the distance unit and the speeds of classes 1 to 5 in that unit,
// then sets the unit and those speeds to 100 each, so that a zone of m minutes reaches m × 100 / 60
// units along main roads. A second call saves the mode's own values.
void SetDriveDistanceSpeeds(int32_t unit);

// Sets the unit and the speeds of classes 1 to 5 saved by the last SetDriveDistanceSpeeds (0
// each before any: the engine refuses a speed of 0, so then only the unit changes).
void ResetDriveDistanceSpeeds();

// The engine's default speeds for every road class.
void ResetDriverDefaultSpeeds();

}  // namespace routewell
