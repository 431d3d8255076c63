// Latitude and longitude of engine locations. The engine hands out locations as opaque objects
// and measures distances between them; the position of a location follows from its distances
// to the north pole, to a point of its own latitude and to the west-equator location.
#pragma once

#include "platform/com/dispatch_ref.h"

namespace routewell {

// Makes the reference locations on a map (or, for a location, on its owning map), unless they
// exist; sets the control's distance unit to kilometres.
void PrepareReferenceLocations(const platform::com::DispatchRef& map);
void PrepareReferenceLocationsFor(const platform::com::DispatchRef& location);

struct LatLon {
  double latitude;
  double longitude;
};

// A location's latitude and longitude in degrees (longitude 0 at the poles). Leaves the
// control's distance unit at kilometres. Engine errors throw platform::com::DispatchException.
LatLon LocationToLatLon(const platform::com::DispatchRef& location);

}  // namespace routewell
