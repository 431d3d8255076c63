/*
 * Each helper wraps an engine reference in a DispatchDriver and reads one or a few members. Engine
 * errors are not caught here and pass on to the caller.
 */
#include "routewell/geocoding/engine_results.h"

#include "platform/com/variant.h"
#include "routewell/engine/engine_members.h"

namespace routewell {

using platform::com::DispatchDriver;
using platform::com::DispatchRef;
using platform::com::Variant;

DispatchRef CollectionItem(const DispatchDriver& collection, int32_t number) {
  Variant index = Variant::I4(number);
  // The index is passed by reference, so it lives in a local Variant that outlasts the call.
  return collection.GetObject(members::kItem, {Variant::Ref(&index)});
}

DispatchRef FoundLocation(const DispatchRef& found) {
  return DispatchDriver(found).GetObject(members::kFoundLocation);
}

LatLon FoundPosition(const DispatchRef& found) {
  return LocationToLatLon(FoundLocation(found));
}

AddressFields StreetAddressOf(const DispatchRef& location) {
  const DispatchDriver address(DispatchDriver(location).GetObject(members::kLocationStreetAddress));
  // A location without a street address gives a null object and all-empty fields, not a read on
  // that null object.
  if (!address)
    return {};
  // Field order matches AddressFields: street, city, state, postal code.
  return {address.GetText(members::kAddressStreet), address.GetText(members::kAddressCity),
          address.GetText(members::kAddressState), address.GetText(members::kAddressPostalCode)};
}

std::string StreetTextOf(const DispatchRef& object) {
  const DispatchDriver address(DispatchDriver(object).GetObject(members::kLocationStreetAddress));
  return address ? address.GetText(members::kAddressStreet) : std::string();
}

std::string NameOf(const DispatchRef& object) {
  return DispatchDriver(object).GetText(members::kName);
}

}  // namespace routewell
