/*
 * Sets a distance unit on the engine's control for the lifetime of a ScopedDistanceUnit and puts
 * the saved unit back through Restore or the destructor.
 */
#include "routewell/routing/distance_unit_scope.h"

#include <exception>

#include "platform/com/dispatch_error.h"
#include "routewell/engine/engine_state.h"

namespace routewell {
namespace {

const CMapPointCtrl& Control() {
  // A missing control throws kPointer, so the constructor and Restore fail alike.
  const auto& control = TheEngineState().map_control;
  if (!control)
    throw platform::com::DispatchException(platform::com::kPointer, {});
  return *control;
}

}  // namespace

ScopedDistanceUnit::ScopedDistanceUnit(int32_t unit) {
  saved_ = Control().GetDistanceUnit();
  Control().SetDistanceUnit(unit);
}

ScopedDistanceUnit::~ScopedDistanceUnit() {
  try {
    Restore();
  } catch (const std::exception&) {
    // The operation's own failure is what its caller hears of.
  }
}

void ScopedDistanceUnit::Restore() {
  if (!saved_)
    return;
  const int32_t unit = *saved_;
  // Cleared before setting, so a failed set is not retried by the destructor and the unit is
  // restored at most once.
  saved_.reset();
  Control().SetDistanceUnit(unit);
}

}  // namespace routewell
