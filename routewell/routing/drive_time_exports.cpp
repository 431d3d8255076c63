// Drive-time zones as a host script draws them, node by node, and the engine's road speeds and
// distance unit that routes and zones are calculated with.
#include <cstdint>

#include "routewell.h"
#include "routewell/export_values.h"
#include "routewell/routing/drive_zone.h"
#include "routewell/routing/road_speeds.h"

using routewell::LowHalf;

extern "C" {

int32_t MP_Drivezone_Generate(double longitude, double latitude, int32_t minutes) {
  return routewell::GenerateDriveZone(longitude, latitude, minutes);
}

int32_t MP_Drivezone_GetNodeCoords(int32_t index, double* longitude, double* latitude) {
  return routewell::DriveZoneNode(index, longitude, latitude);
}

void MP_Drivetime_SetDistanceUnits(int32_t unit) {
  routewell::SetDistanceUnit(LowHalf(unit));
}

void MP_Drivetime_SetRoadSpeed(int32_t road_class, int32_t speed) {
  routewell::SetRoadSpeed(road_class, speed);
}

int32_t MP_Drivetime_GetRoadSpeed(int32_t road_class) {
  return routewell::GetRoadSpeed(road_class);
}

int16_t MP_GetFastestRoadSpeed(int32_t unit) {
  return routewell::GetFastestRoadSpeed(LowHalf(unit));
}

void MP_SetDriveDistanceSpeeds(int32_t unit) {
  routewell::SetDriveDistanceSpeeds(unit);
}

void MP_ResetDriveDistanceSpeeds(void) {
  routewell::ResetDriveDistanceSpeeds();
}

void MP_ResetDriverDefaultSpeeds(void) {
  routewell::ResetDriverDefaultSpeeds();
}

}  // extern "C"
