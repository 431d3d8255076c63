#include "routewell/engine/location_conversion.h"

#include <cmath>

#include "platform/com/dispatch_driver.h"
#include "platform/com/variant.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_state.h"

namespace routewell {
namespace {

using platform::com::DispatchDriver;
using platform::com::DispatchRef;
using platform::com::Variant;

constexpr int32_t kKilometres = 1;
// Within about a millimetre of a pole.
constexpr double kPoleCosine = 1e-10;

DispatchRef LocationAt(const DispatchDriver& map, double latitude, double longitude) {
  return map.CallObject(members::kLocationAt,
                        {Variant::R8(latitude), Variant::R8(longitude), Variant::R8(0)});
}

double Distance(const DispatchDriver& map, const DispatchRef& from, const DispatchRef& to) {
  return map.Call(members::kDistance, {Variant::Object(from), Variant::Object(to)})
      .ChangeType(platform::com::kVtR8)
      .value_or(Variant::R8(0))
      .r8();
}

void UseKilometres() {
  const EngineState& state = TheEngineState();
  if (state.map_control && state.map_control->GetDistanceUnit() != kKilometres)
    state.map_control->SetDistanceUnit(kKilometres);
}

}  // namespace

void PrepareReferenceLocations(const DispatchRef& map_object) {
  ReferenceLocations& references = TheEngineState().reference_locations;
  if (references.north_pole)
    return;
  if (TheEngineState().map_control)
    TheEngineState().map_control->SetDistanceUnit(kKilometres);
  const DispatchDriver map(map_object);
  references.map = map;
  references.north_pole = DispatchDriver(LocationAt(map, 90, 0));
  references.west_equator = DispatchDriver(LocationAt(map, 0, -90));
  const DispatchRef south_pole = LocationAt(map, -90, 0);
  references.half_circumference = Distance(map, references.north_pole.object(), south_pole);
  references.quarter_circumference = references.half_circumference * 0.5;
  references.pi = 3.141592653589793;
}

void PrepareReferenceLocationsFor(const DispatchRef& location) {
  if (TheEngineState().reference_locations.north_pole)
    return;
  PrepareReferenceLocations(DispatchDriver(location).GetObject(members::kLocationParent));
}

LatLon LocationToLatLon(const DispatchRef& location) {
  PrepareReferenceLocationsFor(location);
  UseKilometres();
  const ReferenceLocations& references = TheEngineState().reference_locations;
  const DispatchDriver& map = references.map;
  const double half = references.half_circumference;
  const double pi = references.pi;

  const double d1 = Distance(map, references.north_pole.object(), location);
  const double latitude = 90 - d1 * 180 / half;
  const double d2 = Distance(map, LocationAt(map, latitude, 0), location);
  const double d3 = Distance(map, references.west_equator.object(), location);
  const double phi = latitude / 180 * pi;
  const double s = std::sin(phi);
  const double c = std::cos(phi);
  // The poles have no longitude of their own.
  if (c < kPoleCosine)
    return {latitude, 0.0};
  // cos(longitude) from the distance to the point of the same latitude on meridian 0, and
  // |sin(longitude)| from the distance to the west-equator location: together they give the
  // angle to full precision also near meridians 0 and 180, where the cosine alone loses half its
  // digits.
  const double k = std::cos(2 * d2 * pi / (2 * half));
  const double cosine = (k - s * s) / (c * c);
  const double sine = std::fabs(std::cos(d3 * pi / half)) / c;
  double longitude = std::atan2(sine, cosine) * 180 / pi;
  // Less than a quarter circumference from the west-equator location is the western half.
  if (d3 < references.quarter_circumference)
    longitude = -longitude;
  return {latitude, longitude};
}

}  // namespace routewell
