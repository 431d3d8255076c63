#include "routewell/geocoding/info_tool.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "platform/com/dispatch_driver.h"
#include "platform/com/safe_array.h"
#include "platform/com/variant.h"
#include "platform/gfx/geometry.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_geometry.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_services.h"
#include "routewell/engine/engine_state.h"
#include "routewell/engine/location_conversion.h"
#include "routewell/engine/map_data.h"
#include "routewell/engine/map_export.h"
#include "routewell/geocoding/address_line.h"
#include "routewell/geocoding/engine_results.h"
#include "routewell/geocoding/found_location.h"
#include "routewell/geocoding/select_place_dialog.h"
#include "routewell/rendering/screen_callout.h"

namespace routewell {
namespace {

using platform::com::DispatchDriver;
using platform::com::DispatchRef;
using platform::com::Variant;

constexpr int32_t kTypeCity = 8;
constexpr int32_t kTypeCensusTract = 9;
constexpr int32_t kTypeMetropolitanArea = 10;
constexpr int32_t kTypePostalCode = 12;
constexpr int32_t kTypeCounty = 17;
constexpr int32_t kTypeState = 18;
constexpr int32_t kTypeOther = -1;

constexpr int kUnitedStates = 244;
constexpr int kCanada = 39;
constexpr size_t kMaxCandidates = CSelectPlaceDlg::kMaxCandidates;

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The objects under one pixel of the engine's map, as the engine lists them (from 1).
class ObjectsUnderPoint {
 public:
  ObjectsUnderPoint(const DispatchDriver& map, int32_t x, int32_t y)
      : objects_(map.CallObject(members::kObjectsAtPixel, {Variant::I4(x), Variant::I4(y)})),
        count_(objects_ ? objects_.GetI4(members::kCount) : 0) {}

  int32_t count() const { return count_; }
  DispatchRef Item(int32_t number) const { return CollectionItem(objects_, number); }

 private:
  DispatchDriver objects_;
  int32_t count_;
};

// What one object under the point says of itself.
struct ObjectFacts {
  std::string name;
  int32_t type = kTypeOther;
  AddressFields address;  // all empty for an object without a street address
  std::string address_text;
};

ObjectFacts FactsOf(const DispatchRef& object) {
  ObjectFacts facts;
  facts.name = NameOf(object);
  facts.type = DispatchDriver(object).GetI4(members::kObjectType);
  facts.address = StreetAddressOf(object);
  if (!facts.address.street.empty()) {
    facts.address_text =
        DispatchDriver(DispatchDriver(object).GetObject(members::kLocationStreetAddress))
            .GetText(members::kAddressText);
  }
  return facts;
}

struct Candidate {
  std::string text;
  int32_t number;  // in the objects under the point
};

class Candidates {
 public:
  void Add(std::string text, int32_t number) {
    if (list_.size() < kMaxCandidates)
      list_.push_back({std::move(text), number});
  }
  bool empty() const { return list_.empty(); }
  const std::vector<Candidate>& list() const { return list_; }

 private:
  std::vector<Candidate> list_;
};

// The names of the areas around the point, from the objects under it.
struct AreaNames {
  std::string city, state, county;
};

// An address's line, the object's own name first when that is not the address itself.
std::string CandidateLine(const ObjectFacts& facts) {
  AddressFields line = facts.address;
  if (facts.name != facts.address_text)
    line.street = facts.name + ", " + line.street;
  return AddressLine(line);
}

// The names of the results of a search of the engine's places.
std::vector<std::string> SearchNames(const DispatchDriver& map, platform::com::DispId search,
                                     const std::string& text) {
  const DispatchDriver results(map.CallObject(search, {Variant::Text(text)}));
  std::vector<std::string> names;
  const int32_t count = results ? results.GetI4(members::kCount) : 0;
  for (int32_t number = 1; number <= count; ++number)
    names.push_back(NameOf(CollectionItem(results, number)));
  return names;
}

// A place without an address counts when the engine's places of that name in the state include
// it, as "Name (..., city or state, ...)".
bool PlaceConfirmed(const DispatchDriver& map, const std::string& name, const AreaNames& areas) {
  for (const std::string& found :
       SearchNames(map, members::kFindPlaces, name + ", " + areas.state)) {
    if (Contains(found, name + " (") &&
        (Contains(found, areas.city) || Contains(found, areas.state)))
      return true;
  }
  return false;
}

// The first five digits (state and county) of the county's census tract codes: the engine's
// places searched by state code in the county, the first result named by an eleven-digit code.
std::string TractPrefix(const DispatchDriver& map, const AreaNames& areas) {
  for (int state_code = 1; state_code <= 78; ++state_code) {
    for (const char* format : {"%02d000, %s, %s", "%02d0000, %s, %s"}) {
      char text[512];
      std::snprintf(text, sizeof text, format, state_code, areas.county.c_str(),
                    areas.state.c_str());
      for (const std::string& found : SearchNames(map, members::kFindPlacesAndAreas, text)) {
        if (found.find(' ') == 11 && Contains(found, areas.county) && Contains(found, areas.state))
          return found.substr(0, 5);
      }
    }
  }
  return {};
}

// A census tract's number as the tract code's last six digits: "101.01" is 010101. The name
// is read as a decimal and taken times 100, truncated; the small allowance keeps a hundredth
// that binary fractions hold just below itself.
std::string TractLine(const std::string& name, const std::string& prefix) {
  if (prefix.empty())
    return "Cenus Tract: " + name;
  const double number = std::strtod(name.c_str(), nullptr);
  char digits[64];
  std::snprintf(digits, sizeof digits, "%06ld",
                static_cast<long>(std::floor(number * 100.0 + 1e-6)));
  return "Cenus Tract: " + prefix + digits;
}

std::string MetropolitanLine(const std::string& name) {
  if (EndsWith(name, " PMSA"))
    return "PMSA: " + name.substr(0, name.size() - 5);
  if (EndsWith(name, " MSA"))
    return "MSA: " + name.substr(0, name.size() - 4);
  return name;
}

// An area's line in the United States (and Puerto Rico); the plain name elsewhere.
std::string AreaLine(const ObjectFacts& facts, int country, const std::string& tract_prefix) {
  if (country != kUnitedStates)
    return facts.name;
  std::string line;
  switch (facts.type) {
    case kTypeCity:
      line = "City: " + facts.name;
      break;
    case kTypeCensusTract:
      line = TractLine(facts.name, tract_prefix);
      break;
    case kTypeMetropolitanArea:
      line = MetropolitanLine(facts.name);
      break;
    case kTypePostalCode:
      line = "Zip/Postal: " + facts.name;
      break;
    case kTypeCounty:
      line = "County: " + facts.name;
      break;
    case kTypeState:
      line = "State: " + facts.name;
      break;
    default:
      line = facts.name;
  }
  return line.empty() ? facts.name : line;
}

// Makes the engine show what the GIS shows: its window size (plus the engine's border), the
// extent of its corners around the click, at its visible width.
void AlignEngineView(const DispatchDriver& map, double longitude, double latitude,
                     const GisMapView& view) {
  EngineState& state = TheEngineState();
  const int margin = state.engine_version == 13 ? 10 : 6;
  platform::gfx::Rect outer;
  platform::ui::GetWindowRect(state.host_window, &outer);
  if (outer.width() - margin != view.window_width ||
      outer.height() - margin != view.window_height) {
    SizeEngineWindows(view.window_width + margin, view.window_height + margin);
  }
  PumpEngineMessages();
  platform::com::SafeArray corners(1, 2);
  corners.PutElement(1, Variant::Object(map.CallObject(
                            members::kLocationAt, {Variant::R8(view.latitude1),
                                                   Variant::R8(view.longitude1), Variant::R8(0)})));
  corners.PutElement(2, Variant::Object(map.CallObject(
                            members::kLocationAt, {Variant::R8(view.latitude2),
                                                   Variant::R8(view.longitude2), Variant::R8(0)})));
  DispatchDriver(map.CallObject(members::kCoveringLocation, {Variant::Array(std::move(corners))}))
      .Call(members::kLocationShow);
  const double altitude = map.GetR8(members::kMapAltitude);
  DispatchDriver(
      map.CallObject(members::kLocationAt,
                     {Variant::R8(latitude), Variant::R8(longitude), Variant::R8(altitude)}))
      .Call(members::kLocationShow);
  PumpEngineMessages();
  SetMapWidth(view.width);
}

InfoToolResult RunInfoToolOrThrow(double longitude, double latitude, const GisMapView& view,
                                  InfoMode mode) {
  EngineState& state = TheEngineState();
  if (!EnsureMapDataAvailable(state.current_region, state.mapinfo_window))
    return {0, std::nullopt};
  EraseScreenCallout();
  const DispatchDriver& map = state.active_map;
  const DispatchRef clicked = map.CallObject(
      members::kLocationAt, {Variant::R8(latitude), Variant::R8(longitude), Variant::R8(1.0)});
  if (view.width != -1.0)
    AlignEngineView(map, longitude, latitude, view);

  const int32_t x = map.GetI4(members::kScreenX, {Variant::Object(clicked)});
  const int32_t y = map.GetI4(members::kScreenY, {Variant::Object(clicked)});
  ObjectsUnderPoint objects(map, x, y);
  if (objects.count() == 0)
    return {1, std::nullopt};

  Candidates candidates;
  AreaNames areas;
  std::vector<ObjectFacts> facts;
  for (int32_t number = 1; number <= objects.count(); ++number) {
    facts.push_back(FactsOf(objects.Item(number)));
    const ObjectFacts& object = facts.back();
    if (!object.address.street.empty())
      candidates.Add(CandidateLine(object), number);
    if (object.type == kTypeCity)
      areas.city = object.name;
    else if (object.type == kTypeState)
      areas.state = object.name;
    else if (object.type == kTypeCounty)
      areas.county = object.name;
  }

  if ((!areas.city.empty() || !areas.state.empty()) && state.current_region == kNorthAmerica) {
    for (int32_t number = 1; number <= objects.count(); ++number) {
      const ObjectFacts& object = facts[static_cast<size_t>(number - 1)];
      if (object.address.street.empty() && !object.name.empty() && object.type == kTypeOther &&
          !Contains(object.name, "GMT") && PlaceConfirmed(map, object.name, areas)) {
        candidates.Add(object.name, number);
      }
    }
  }

  int country = 0;
  if (candidates.empty() && mode == InfoMode::kPlace) {
    for (int32_t number = 1; number <= objects.count(); ++number) {
      const ObjectFacts& object = facts[static_cast<size_t>(number - 1)];
      if (object.address.street.empty() && !object.name.empty() && object.type >= 1 &&
          object.type <= 8)
        candidates.Add(object.name, number);
    }
  } else if (candidates.empty()) {
    // Asked again with the map's font setting at 1, the engine lists the areas in full.
    const int32_t font = map.GetI4(members::kMapFont);
    map.Put(members::kMapFont, Variant::I4(1));
    objects = ObjectsUnderPoint(map, x, y);
    map.Put(members::kMapFont, Variant::I4(font));
    facts.clear();
    const int32_t excluded = state.current_region == kNorthAmerica ? 13 : 14;
    for (int32_t number = 1; number <= objects.count(); ++number) {
      facts.push_back(FactsOf(objects.Item(number)));
      const ObjectFacts& object = facts.back();
      if (!object.address.street.empty() || object.name.empty())
        continue;
      if (object.name == "United States" || object.name == "Puerto Rico")
        country = kUnitedStates;
      else if (object.name == "Canada")
        country = kCanada;
      if (object.type >= 1 && object.type <= 18 && object.type != excluded)
        candidates.Add({}, number);
    }
  }
  // Objects under the point, but none of them a candidate: as for a point without objects.
  if (candidates.empty())
    return {1, std::nullopt};

  std::string tract_prefix;
  if (mode == InfoMode::kAreas && country == kUnitedStates && !areas.county.empty() &&
      !areas.state.empty()) {
    tract_prefix = TractPrefix(map, areas);
  }

  size_t chosen = 0;
  if (mode == InfoMode::kPlace && candidates.list().size() >= 2) {
    CSelectPlaceDlg dialog;
    for (const Candidate& candidate : candidates.list())
      dialog.AddCandidate(candidate.text);
    if (dialog.DoModal() != platform::kIdOk)
      return {0, std::nullopt};
    // Confirmed without a selected line: the first one.
    if (dialog.chosen_line() > 0)
      chosen = static_cast<size_t>(dialog.chosen_line());
  }
  if (mode == InfoMode::kPlace)
    ClearFoundLocation();

  const Candidate& pick = candidates.list()[chosen];
  const DispatchRef location = FoundLocation(objects.Item(pick.number));
  const LatLon position = LocationToLatLon(location);
  InfoAnswer answer{position.longitude, position.latitude, {}};
  if (mode == InfoMode::kPlace) {
    answer.text = facts[static_cast<size_t>(pick.number - 1)].name;
  } else {
    for (const Candidate& candidate : candidates.list()) {
      if (!answer.text.empty())
        answer.text += '\n';
      answer.text +=
          AreaLine(facts[static_cast<size_t>(candidate.number - 1)], country, tract_prefix);
    }
  }
  if (mode == InfoMode::kPlace) {
    const DispatchDriver marker(
        map.CallObject(members::kAddMarker, {Variant::Object(location), Variant::Text("")}));
    marker.Put(members::kMarkerSymbol, Variant::I4(2));
    marker.Put(members::kMarkerHighlight, Variant::Bool(true));
    KeepFoundLocationMarker(marker.object());
  }
  return {1, std::move(answer)};
}

}  // namespace

InfoToolResult RunInfoTool(double longitude, double latitude, const GisMapView& view,
                           InfoMode mode) {
  try {
    return RunInfoToolOrThrow(longitude, latitude, view, mode);
  } catch (const std::exception&) {
    return {0, std::nullopt};
  }
}

}  // namespace routewell
