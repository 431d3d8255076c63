// The stops of a route's stop collection: how many there are and the one at a position.
#pragma once

#include <cstdint>

#include "platform/com/dispatch_driver.h"

namespace routewell {

// Engine errors throw platform::com::DispatchException.
int32_t StopCount(const platform::com::DispatchDriver& stops);
// The stop at a 1-based position.
platform::com::DispatchDriver StopAt(const platform::com::DispatchDriver& stops, int32_t index);
// Moves a stop to a location (put by reference).
void MoveStop(const platform::com::DispatchDriver& stop,
              const platform::com::DispatchRef& location);

}  // namespace routewell
