// A distance unit set on the engine's control for one operation and put back afterwards, also
// when the operation fails half way.
#pragma once

#include <cstdint>
#include <optional>

namespace routewell {

class ScopedDistanceUnit {
 public:
  // Saves the control's distance unit and sets 'unit'. Engine errors (no control, a unit the
  // engine refuses) throw platform::com::DispatchException; a unit saved before the error is
  // still put back.
  explicit ScopedDistanceUnit(int32_t unit);
  ~ScopedDistanceUnit();
  ScopedDistanceUnit(const ScopedDistanceUnit&) = delete;
  ScopedDistanceUnit& operator=(const ScopedDistanceUnit&) = delete;

  // Puts the saved unit back now (once); engine errors throw.
  void Restore();

 private:
  std::optional<int32_t> saved_;
};

}  // namespace routewell
