/*
 * Thin wrappers over a stop collection's count, its 1-based item lookup and the relocation of a
 * stop; engine errors propagate as exceptions.
 */
#include "routewell/routing/route_stops.h"

#include "routewell/engine/engine_members.h"
#include "routewell/routing/route_members.h"

namespace routewell {

using platform::com::DispatchDriver;
using platform::com::Variant;

int32_t StopCount(const DispatchDriver& stops) {
  return stops.GetI4(members::kCount);
}

DispatchDriver StopAt(const DispatchDriver& stops, int32_t index) {
  // The position goes to the engine by reference, so it needs a named local.
  Variant position = Variant::I4(index);
  return DispatchDriver(stops.GetObject(members::kItem, {Variant::Ref(&position)}));
}

void MoveStop(const DispatchDriver& stop, const platform::com::DispatchRef& location) {
  stop.PutRef(members::kStopLocation, Variant::Object(location));
}

}  // namespace routewell
