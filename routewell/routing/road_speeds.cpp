#include "routewell/routing/road_speeds.h"

#include <array>
#include <exception>

#include "platform/com/variant.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_state.h"
#include "routewell/routing/distance_unit_scope.h"
#include "routewell/routing/route_cache.h"
#include "routewell/routing/route_members.h"

namespace routewell {
namespace {

using platform::com::DispatchDriver;
using platform::com::Variant;

constexpr int32_t kMainRoadClasses = 5;
constexpr int32_t kRoadClasses = 9;
constexpr int32_t kDriveDistanceSpeed = 100;

// The distance unit and the main road classes' speeds found by the last drive-distance set.
struct DriveDistanceState {
  int32_t unit = 0;
  std::array<int32_t, kMainRoadClasses> speeds{};
};

DriveDistanceState& SavedDriveDistance() {
  static DriveDistanceState saved;
  return saved;
}

DispatchDriver DriverProfile() {
  const DispatchDriver route(TheEngineState().active_map.GetObject(members::kMapRoute));
  return DispatchDriver(route.GetObject(members::kRouteDriverProfile));
}

int32_t SpeedOf(const DispatchDriver& profile, int32_t road_class) {
  return profile.GetI4(members::kProfileRoadSpeed, {Variant::I4(road_class)});
}

void PutSpeed(const DispatchDriver& profile, int32_t road_class, int32_t speed) {
  profile.Put(members::kProfileRoadSpeed, Variant::I4(speed), {Variant::I4(road_class)});
}

// The map data is there and a map is open.
bool MapReady() {
  return CurrentMapDataAvailable() && TheEngineState().active_map && TheEngineState().map_control;
}

}  // namespace

void SetDistanceUnit(int16_t unit) {
  if (!CurrentMapDataAvailable())
    return;
  try {
    if (const auto& control = TheEngineState().map_control)
      control->SetDistanceUnit(unit);
  } catch (const std::exception&) {
    // The engine refused the unit; it keeps the one it had.
  }
}

void SetRoadSpeed(int32_t road_class, int32_t speed) {
  if (!CurrentMapDataAvailable())
    return;
  try {
    PutSpeed(DriverProfile(), road_class, speed);
  } catch (const std::exception&) {
    // The engine refused the class or the speed; the speed stays as it was.
  }
}

int32_t GetRoadSpeed(int32_t road_class) {
  if (!CurrentMapDataAvailable())
    return -1;
  try {
    return SpeedOf(DriverProfile(), road_class);
  } catch (const std::exception&) {
    return -1;
  }
}

int16_t GetFastestRoadSpeed(int16_t unit) {
  if (!CurrentMapDataAvailable())
    return -1;
  try {
    ScopedDistanceUnit scoped_unit(unit);
    int32_t best = -1;
    for (int32_t road_class = 1; road_class <= kRoadClasses; ++road_class) {
      const int32_t speed = GetRoadSpeed(road_class);
      if (speed > best)
        best = speed;
    }
    scoped_unit.Restore();
    return static_cast<int16_t>(best);
  } catch (const std::exception&) {
    return -1;
  }
}

void SetDriveDistanceSpeeds(int32_t unit) {
  if (!MapReady())
    return;
  try {
    const CMapPointCtrl& control = *TheEngineState().map_control;
    DriveDistanceState& saved = SavedDriveDistance();
    saved.unit = control.GetDistanceUnit();
    // The speeds are saved in the unit saved with them, so that the reset, which sets that unit
    // first, puts back the same speeds whatever unit the mode runs in.
    const DispatchDriver profile = DriverProfile();
    for (int32_t road_class = 1; road_class <= kMainRoadClasses; ++road_class)
      saved.speeds[static_cast<size_t>(road_class - 1)] = SpeedOf(profile, road_class);
    control.SetDistanceUnit(unit);
    for (int32_t road_class = 1; road_class <= kMainRoadClasses; ++road_class)
      PutSpeed(profile, road_class, kDriveDistanceSpeed);
  } catch (const std::exception&) {
    // Stops where the engine refused; what was changed stays changed.
  }
}

void ResetDriveDistanceSpeeds() {
  if (!MapReady())
    return;
  try {
    const DriveDistanceState& saved = SavedDriveDistance();
    TheEngineState().map_control->SetDistanceUnit(saved.unit);
    const DispatchDriver profile = DriverProfile();
    for (int32_t road_class = 1; road_class <= kMainRoadClasses; ++road_class)
      PutSpeed(profile, road_class, saved.speeds[static_cast<size_t>(road_class - 1)]);
  } catch (const std::exception&) {
    // Stops where the engine refused; what was changed stays changed.
  }
}

void ResetDriverDefaultSpeeds() {
  if (!MapReady())
    return;
  try {
    DriverProfile().Call(members::kProfileResetSpeeds);
  } catch (const std::exception&) {
    // The speeds stay as they were.
  }
}

}  // namespace routewell
