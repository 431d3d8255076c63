// Locations (points on a map, maybe found objects with a name, type and street address), street
// addresses and collections.
#include <cmath>
#include <cstdio>
#include <vector>

#include "outside/engine/engine_errors.h"
#include "outside/engine/engine_objects.h"
#include "outside/engine/member_ids.h"
#include "platform/com/dispatch_object.h"

namespace engine {

using platform::com::Arguments;
using platform::com::DispatchObject;
using platform::com::DispatchRef;
using platform::com::DispId;
using platform::com::Variant;

namespace {

// A location handed to scripts: a map position and altitude tied to its map's shared state,
// optionally with the found object it came from and the pushpin that shows it. Several objects may
// share one MapState, so a Show through any of them is seen by all.
class LocationObject : public DispatchObject {
 public:
  LocationObject(std::shared_ptr<MapState> map, LatLon position, double altitude_km,
                 std::optional<FoundObject> found, std::shared_ptr<MarkerState> shown = nullptr)
      : value_{std::move(map), position, altitude_km},
        found_(std::move(found)),
        shown_(std::move(shown)) {}

  const LocationValue& value() const { return value_; }

 protected:
  Variant Call(DispId member, uint16_t kind, const Arguments& arguments) override {
    switch (member) {
      case location::kShow:
        // An altitude of zero, which LocationAt gives when none was asked for, keeps the map's
        // current altitude.
        value_.map->centre = value_.position;
        if (value_.altitude_km > 0)
          value_.map->altitude_km = value_.altitude_km;
        value_.map->saved = false;
        return {};
      case platform::com::kDispIdParent:
        // The parent is the map's single dispatch object, made on first use by MapObjectOf.
        return Variant::Object(MapObjectOf(value_.map));
      case location::kStreetAddress:
        if (found_ && found_->address)
          return Variant::Object(MakeStreetAddress(*found_->address));
        return Variant::Object(nullptr);
      case found::kLocation:
        // The copy keeps the found object but not the pushpin, so deleting the copy leaves the
        // pushpin on the map.
        return Variant::Object(
            MakeLocation(value_.map, value_.position, value_.altitude_km, found_));
      case found::kType:
        // Locations that did not come from a find report kTypeOther.
        return Variant::I4(found_ ? found_->type : kTypeOther);
      case platform::com::kDispIdName:
        return Variant::Text(Name());
      case platform::com::kDispIdDelete:
        RemoveShownResult();
        return {};
      default:
        break;
    }
    (void)kind;
    (void)arguments;
    platform::com::ThrowMemberNotFound();
  }

 private:
  // Gives a found object's own name, else the coordinates with hemisphere letters; for example
  // -33.5, 151.25 gives "33.50000 S, 151.25000 E".
  std::string Name() const {
    if (found_)
      return found_->name;
    char text[64];
    std::snprintf(text, sizeof text, "%.5f %c, %.5f %c", std::fabs(value_.position.latitude),
                  value_.position.latitude < 0 ? 'S' : 'N', std::fabs(value_.position.longitude),
                  value_.position.longitude < 0 ? 'W' : 'E');
    return text;
  }

  // Deleting twice, or deleting a location that has no pushpin, does nothing. The flag is kept in
  // the shared MarkerState, and the marker is removed from the map's list by pointer identity, not
  // by position or name.
  void RemoveShownResult() {
    if (!shown_ || shown_->deleted)
      return;
    shown_->deleted = true;
    std::erase(value_.map->markers, shown_);
    value_.map->saved = false;
  }

  LocationValue value_;
  std::optional<FoundObject> found_;
  std::shared_ptr<MarkerState> shown_;  // the pushpin showing a find's result
};

class StreetAddressObject : public DispatchObject {
 public:
  explicit StreetAddressObject(StreetAddress address) : address_(std::move(address)) {}

 protected:
  Variant Call(DispId member, uint16_t, const Arguments&) override {
    switch (member) {
      case address::kValue:
        return Variant::Text(FullText());
      case address::kStreet:
        return Variant::Text(address_.street);
      case address::kCity:
        return Variant::Text(address_.city);
      case address::kState:
        return Variant::Text(address_.state);
      case address::kPostalCode:
        return Variant::Text(address_.postal_code);
      default:
        platform::com::ThrowMemberNotFound();
    }
  }

 private:
  // "street, city, state postal code", leaving out what is empty.
  std::string FullText() const {
    // For example, an empty street, city "Paris", no state and postal code "75001" give "Paris
    // 75001", since no separator goes before the first part present.
    std::string text = address_.street;
    const auto append = [&text](const std::string& separator, const std::string& part) {
      if (part.empty())
        return;
      if (!text.empty())
        text += separator;
      text += part;
    };
    append(", ", address_.city);
    append(", ", address_.state);
    append(" ", address_.postal_code);
    return text;
  }

  StreetAddress address_;
};

class CollectionObject : public DispatchObject {
 public:
  CollectionObject(std::vector<Variant> items, int32_t quality)
      : items_(std::move(items)), quality_(quality) {}

 protected:
  Variant Call(DispId member, uint16_t, const Arguments& arguments) override {
    switch (member) {
      case collection::kCount:
        return Variant::I4(static_cast<int32_t>(items_.size()));
      case collection::kItem: {
        arguments.Expect(1);
        const int32_t index = arguments.I4(0);
        // Items are numbered from 1: with three items, index 3 gives items_[2], while 0 or 4 fail
        // with kBadIndex naming the valid range.
        if (index < 1 || static_cast<size_t>(index) > items_.size()) {
          Fail(EngineError::kBadIndex, "The index " + std::to_string(index) +
                                           " is out of range (1 to " +
                                           std::to_string(items_.size()) + ").");
        }
        return items_[static_cast<size_t>(index) - 1];
      }
      case collection::kQuality:
        return Variant::I4(quality_);
      default:
        platform::com::ThrowMemberNotFound();
    }
  }

 private:
  std::vector<Variant> items_;
  // The match quality passed in by the maker, reported unchanged.
  int32_t quality_;
};

}  // namespace

DispatchRef MakeLocation(std::shared_ptr<MapState> map, LatLon position, double altitude_km,
                         std::optional<FoundObject> found) {
  return DispatchRef(new LocationObject(std::move(map), position, altitude_km, std::move(found)));
}

// Unlike MakeLocation, this ties the location to the pushpin that its Delete removes.
DispatchRef MakeShownResult(std::shared_ptr<MapState> map, LatLon position, double altitude_km,
                            FoundObject found, std::shared_ptr<MarkerState> shown) {
  return DispatchRef(new LocationObject(std::move(map), position, altitude_km, std::move(found),
                                        std::move(shown)));
}

DispatchRef MakeStreetAddress(StreetAddress address) {
  return DispatchRef(new StreetAddressObject(std::move(address)));
}

DispatchRef MakeCollection(std::vector<Variant> items, int32_t quality) {
  return DispatchRef(new CollectionObject(std::move(items), quality));
}

// Only this engine's location objects carry a value. Any other object gives nullopt, which
// MapObject turns into a bad-argument error.
std::optional<LocationValue> LocationOf(const DispatchRef& object) {
  const auto* location = dynamic_cast<const LocationObject*>(object.get());
  if (!location)
    return std::nullopt;
  return location->value();
}

}  // namespace engine
