/*
 * Reads the directions of the route held in the engine state's route cache. Each call fetches the
 * directions collection again from that route and narrows the engine's counts and types to 16
 * bits. Output pointers that are null are skipped. Stop directions get the number of their stop
 * from the stop's name, or from the direction's own text when it is the stop's zero-distance line.
 * Any engine exception becomes -2.
 */
#include "routewell/routing/directions.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "platform/com/variant.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_state.h"
#include "routewell/engine/location_conversion.h"
#include "routewell/engine/map_export.h"
#include "routewell/routing/leading_integer.h"
#include "routewell/routing/route_members.h"
#include "routewell/routing/time_text.h"

namespace routewell {
namespace {

using platform::com::DispatchDriver;
using platform::com::Variant;

// The direction type whose direction carries a stop object.
constexpr int32_t kStopDirection = 9;

// Fetched anew from the cached route on every call rather than kept between calls.
DispatchDriver Directions() {
  const DispatchDriver& route = TheEngineState().route_cache.route;
  return DispatchDriver(route.GetObject(members::kRouteDirections));
}

// Copies the text with its terminating null; the caller's buffer must hold text.size() + 1 bytes,
// since no length is checked.
void WriteText(char* out, const std::string& text) {
  if (out != nullptr)
    std::memcpy(out, text.c_str(), text.size() + 1);
}

template <typename T>
void Write(T* out, T value) {
  if (out != nullptr)
    *out = value;
}

// The number in a stop's direction text, a word followed by an integer ("Arrive 3").
std::optional<long> NumberAfterWord(std::string_view text) {
  // Blanks are the space and the controls tab through carriage return.
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  size_t at = 0;
  while (at < text.size() && blank(text[at]))
    ++at;
  if (at == text.size())
    return std::nullopt;
  // Skips the first word, so "Arrive 3" leaves " 3", whose leading blank LeadingInteger skips.
  while (at < text.size() && !blank(text[at]))
    ++at;
  return LeadingInteger(text.substr(at));
}

}  // namespace

int16_t DirectionCount() {
  try {
    // -2 both when no route is cached and when its directions collection is not there.
    if (!TheEngineState().route_cache.route)
      return -2;
    const DispatchDriver directions = Directions();
    if (!directions)
      return -2;
    return static_cast<int16_t>(directions.GetI4(members::kCount));
  } catch (const std::exception&) {
    return -2;
  }
}

int16_t ReadDirection(int16_t index, int16_t distance_unit, const DirectionOutputs& out) {
  try {
    const EngineState& state = TheEngineState();
    if (!state.route_cache.route || !state.map_control)
      return 0;
    const DispatchDriver directions = Directions();
    // Indexes are 1-based; 0 or anything above the count writes nothing and returns 0.
    if (!directions || index < 1 || index > directions.GetI4(members::kCount))
      return 0;
    // Set only when it differs; the distance read below comes in this unit.
    if (state.map_control->GetDistanceUnit() != distance_unit)
      state.map_control->SetDistanceUnit(distance_unit);
    // The item index is passed by reference to this Variant.
    Variant position = Variant::I4(index);
    const DispatchDriver direction(directions.GetObject(members::kItem, {Variant::Ref(&position)}));
    const std::string text = direction.GetText(members::kDirectionText);
    WriteText(out.text, text);
    WriteText(out.road, direction.GetText(members::kDirectionRoad));
    const double distance = direction.GetR8(members::kDirectionDistance);
    Write(out.distance, distance);
    Write(out.duration, direction.GetR8(members::kDirectionDuration));
    const Variant start = direction.Get(members::kDirectionStartTime);
    const std::optional<Variant> start_date = start.ChangeType(platform::com::kVtDate);
    // A start time that cannot become a date passes NaN to FormatClockTime.
    WriteText(out.time_text, FormatClockTime(start_date ? start_date->r8() : std::nan("")));
    const int32_t type = direction.GetI4(members::kDirectionType);
    Write(out.type, static_cast<int16_t>(type));
    if (type == kStopDirection) {
      const DispatchDriver stop(direction.GetObject(members::kDirectionStop));
      // A stop name with no leading integer gives 0.
      long number = LeadingInteger(stop.GetText(members::kName)).value_or(0);
      // A stop's own line ("Arrive 3") names the stop by the number it was added with.
      if (distance == 0)
        number = NumberAfterWord(text).value_or(number);
      Write(out.stop_number, static_cast<int16_t>(number));
    }
    return 1;
  } catch (const std::exception&) {
    return -2;
  }
}

int16_t ZoomToRoute(double* width, double* longitude, double* latitude) {
  try {
    const DispatchDriver& map = TheEngineState().active_map;
    // Setting the view location to the directions' location shows the whole route.
    const Variant whole_route = Directions().Get(members::kDirectionsLocation);
    map.PutRef(members::kMapViewLocation, whole_route);
    // Read after the view changed, so a 50 mile view reports 60.
    Write(width, GetMapWidth() * 1.2);
    // Integer halves: a map 801 pixels wide gives centre column 400.
    const int32_t centre_x = map.GetI4(members::kMapWidth) / 2;
    const int32_t centre_y = map.GetI4(members::kMapHeight) / 2;
    const LatLon centre = LocationToLatLon(
        map.CallObject(members::kLocationAtPixel, {Variant::I4(centre_x), Variant::I4(centre_y)}));
    Write(longitude, centre.longitude);
    Write(latitude, centre.latitude);
    return 1;
  } catch (const std::exception&) {
    return -2;
  }
}

}  // namespace routewell
