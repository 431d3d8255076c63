// Map engines grow with every address they geocode; a geocoding run therefore makes the current
// map anew every 251st call, dropping the cached route with the old map.
#pragma once

namespace routewell {

// Counts one geocoding call; on every 251st (the first at the 251st of the process) releases
// the route cache and reopens the current map before the call goes on.
void CountGeocodeCall();

}  // namespace routewell
