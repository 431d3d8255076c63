// Reading what the engine's searches hand back: the items of a result collection, where an
// item lies, the street address of a location and the name of an object. Engine errors throw
// platform::com::DispatchException.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch_driver.h"
#include "routewell/engine/location_conversion.h"
#include "routewell/geocoding/address_line.h"

namespace routewell {

// Item 'number' (from 1) of a collection.
platform::com::DispatchRef CollectionItem(const platform::com::DispatchDriver& collection,
                                          int32_t number);

// Latitude and longitude of a found object's location.
LatLon FoundPosition(const platform::com::DispatchRef& found);

// The location of a found object.
platform::com::DispatchRef FoundLocation(const platform::com::DispatchRef& found);

// The street, city, state and postal-code texts of a location's street address; all empty when
// it has none.
AddressFields StreetAddressOf(const platform::com::DispatchRef& location);

// The street text of an object's street address; empty when it has none.
std::string StreetTextOf(const platform::com::DispatchRef& object);

// An object's name.
std::string NameOf(const platform::com::DispatchRef& object);

}  // namespace routewell
