// The map: its view (centre, altitude, window size), locations on it, distances, and what it
// holds (markers, place categories, the start-up pane, saved web pages).
#include <algorithm>
#include <cmath>

#include "outside/engine/engine_errors.h"
#include "outside/engine/engine_objects.h"
#include "outside/engine/map_render.h"
#include "outside/engine/map_search.h"
#include "outside/engine/member_ids.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/safe_array.h"

namespace engine {

using platform::com::Arguments;
using platform::com::DispatchObject;
using platform::com::DispatchRef;
using platform::com::DispId;
using platform::com::IsPut;
using platform::com::Variant;

namespace {

// The map as scripts see it: each member reads or changes the shared MapState and marks it unsaved
// when the view or the markers change. MapState keeps a plain pointer to its one MapObject, so
// MapObjectOf can hand out the same object again.
class MapObject : public DispatchObject {
 public:
  explicit MapObject(std::shared_ptr<MapState> map) : map_(std::move(map)) {}
  // The back pointer is cleared only if it still names this object, so MapObjectOf makes a new
  // object once this one is gone.
  ~MapObject() override {
    if (map_->object == this)
      map_->object = nullptr;
  }

 protected:
  Variant Call(DispId member, uint16_t kind, const Arguments& arguments) override {
    MapState& map = *map_;
    // For property puts the new value is the last argument, hence size() - 1 below.
    const bool put = IsPut(kind);
    switch (member) {
      case map::kSaved:
        if (!put)
          return Variant::Bool(map.saved);
        // Setting Saved records the flag and changes nothing else.
        map.saved = arguments.Bool(arguments.size() - 1);
        return {};
      case map::kAltitude:
        if (!put)
          return Variant::R8(map.Altitude());
        // Zero, negative, infinite and NaN altitudes fail before the map is touched.
        map.SetAltitude(Positive(arguments.R8(arguments.size() - 1), "altitude"));
        map.saved = false;
        return {};
      case map::kFont:
        // Font, style and option are stored as given and do not mark the map unsaved.
        return Setting(&map.font, put, arguments);
      case map::kStyle:
        return Setting(&map.style, put, arguments);
      case map::kOption:
        return Setting(&map.option, put, arguments);
      case map::kPixelSize:
        // The pixel size is taken in kilometres from the current view and then given in the
        // control's distance unit.
        return Variant::R8(FromKilometres(map.CurrentView().PixelKm(), Unit()));
      case map::kWidth:
        return Variant::I4(map.CurrentView().width);
      case map::kHeight:
        return Variant::I4(map.CurrentView().height);
      case map::kViewLocation:
        if (put) {
          const LocationValue target = Location(arguments, arguments.size() - 1);
          map.centre = target.position;
          // A location with altitude zero moves the centre and keeps the current altitude.
          if (target.altitude_km > 0)
            map.altitude_km = target.altitude_km;
          map.saved = false;
          return {};
        }
        return Variant::Object(MakeLocation(map_, map.centre, map.altitude_km));
      case map::kPlaceCategories:
        return Variant::Object(MakePlaceCategories(map_));
      case map::kStartUp:
        return Variant::Object(MakeStartUp(map_));
      case map::kSavedWebPages:
        return Variant::Object(MakeSavedWebPages(map_));
      case map::kShapes:
        return Variant::Object(MakeShapes(map_));
      case map::kRoute:
        return Variant::Object(MakeRoute(map_));
      case map::kLocationAt:
        return LocationAt(arguments);
      case map::kLocationAtPixel: {
        arguments.Expect(2);
        const View view = map.CurrentView();
        // The new location gets the map's current altitude.
        return Variant::Object(
            MakeLocation(map_, view.AtPixel(arguments.I4(0), arguments.I4(1)), map.altitude_km));
      }
      case map::kScreenX:
      case map::kScreenY: {
        arguments.Expect(1);
        int32_t x = 0, y = 0;
        // Both coordinates are computed and one is returned; the argument must be one of this
        // engine's locations.
        map.CurrentView().ToPixel(Location(arguments, 0).position, &x, &y);
        return Variant::I4(member == map::kScreenX ? x : y);
      }
      case map::kCoveringLocation:
        return CoveringLocation(arguments);
      case map::kDistance: {
        arguments.Expect(2);
        return Variant::R8(FromKilometres(
            DistanceKm(Location(arguments, 0).position, Location(arguments, 1).position), Unit()));
      }
      case map::kViewPositioning: {
        arguments.Expect(2, 3);
        // Latitude and longitude are checked before the centre moves; the altitude is left
        // unchanged.
        map.centre = Coordinates(arguments.R8(0), arguments.R8(1));
        map.saved = false;
        return {};
      }
      case map::kCopyMap:
        CopyMapToClipboard(map);
        return {};
      case map::kAddMarker: {
        arguments.Expect(2);
        auto marker = std::make_shared<MarkerState>();
        marker->position = Location(arguments, 0).position;
        marker->name = arguments.Text(1);
        // The same MarkerState is in the map's list and behind the returned marker object, so the
        // map sees changes made through either.
        map.markers.push_back(marker);
        map.saved = false;
        return Variant::Object(MakeMarker(map_, std::move(marker)));
      }
      case map::kObjectsAtPixel:
        arguments.Expect(2);
        return Variant::Object(
            MakeCollection(Results(ObjectsAtPixel(map, arguments.I4(0), arguments.I4(1)))));
      case map::kAddressSearch: {
        arguments.Expect(5, 6);
        // Missing optional arguments read as empty text.
        const auto text = [&arguments](size_t index) {
          return arguments.Has(index) ? arguments.Text(index) : std::string();
        };
        AddressResults found =
            FindAddress(map, {text(0), text(1), text(3), text(4), map.world->country}, text(2));
        return Variant::Object(MakeCollection(Results(std::move(found.results)), found.quality));
      }
      case map::kFindByText: {
        arguments.Expect(1, 4);
        // Only the search text is used. A miss gives a null object and adds no pushpin.
        std::optional<FoundAt> found = FindByText(map, arguments.Text(0));
        if (!found)
          return Variant::Object(nullptr);
        // The result is shown on the map by a pushpin until it is deleted.
        auto shown = std::make_shared<MarkerState>();
        shown->position = found->position;
        shown->name = found->object.name;
        map.markers.push_back(shown);
        map.saved = false;
        return Variant::Object(MakeShownResult(map_, found->position, map.altitude_km,
                                               std::move(found->object), std::move(shown)));
      }
      case map::kFindPlaces:
      case map::kFindPlacesAlso: {
        arguments.Expect(1);
        std::vector<FoundAt> found =
            FindPlaces(map, arguments.Text(0), member == map::kFindPlacesAlso);
        // Place searches report good quality when anything is found and no-match when nothing is.
        const int32_t quality = found.empty() ? kQualityNoMatch : kQualityGood;
        return Variant::Object(MakeCollection(Results(std::move(found)), quality));
      }
      default:
        platform::com::ThrowMemberNotFound();
    }
  }

 private:
  // Each result becomes a location at the map's current altitude and keeps its found object for
  // the name, type and address.
  std::vector<Variant> Results(std::vector<FoundAt> found) const {
    std::vector<Variant> items;
    items.reserve(found.size());
    for (FoundAt& result : found) {
      items.push_back(Variant::Object(
          MakeLocation(map_, result.position, map_->altitude_km, std::move(result.object))));
    }
    return items;
  }

  // Without a control, distances are in miles.
  int32_t Unit() const { return map_->control ? map_->control->distance_unit : kUnitMiles; }

  static Variant Setting(int32_t* value, bool put, const Arguments& arguments) {
    if (!put)
      return Variant::I4(*value);
    *value = arguments.I4(arguments.size() - 1);
    return {};
  }

  static double Positive(double value, const char* what) {
    // The negated comparison also rejects NaN, for which every comparison is false.
    if (!(value > 0) || !std::isfinite(value)) {
      Fail(EngineError::kBadArgument, std::string("The ") + what + " must be greater than zero.");
    }
    return value;
  }

  static LatLon Coordinates(double latitude, double longitude) {
    // The bounds are inclusive, so -90 and 180 pass; the negated form also rejects NaN.
    if (!(latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180)) {
      Fail(EngineError::kBadArgument,
           "The latitude must be between -90 and 90 and the longitude between -180 and 180.");
    }
    return {latitude, longitude};
  }

  // A location argument: one of this engine's location objects.
  static LocationValue Location(const Arguments& arguments, size_t index) {
    // Anything not made by MakeLocation or MakeShownResult fails with a bad-argument error.
    const std::optional<LocationValue> location = LocationOf(arguments.Object(index));
    if (!location)
      Fail(EngineError::kBadArgument, "The argument is not a location.");
    return *location;
  }

  Variant LocationAt(const Arguments& arguments) {
    arguments.Expect(2, 3);
    const LatLon position = Coordinates(arguments.R8(0), arguments.R8(1));
    double altitude_km = 0;
    if (arguments.Has(2)) {
      const double altitude = arguments.R8(2);
      if (altitude < 0 || !std::isfinite(altitude)) {
        Fail(EngineError::kBadArgument, "The altitude must not be negative.");
      }
      // A positive altitude is converted from the control's unit to kilometres and held within the
      // engine's limits. Zero stays zero, meaning no altitude, which Show and ViewLocation treat
      // as keeping the current one.
      altitude_km = altitude > 0
                        ? std::clamp(ToKilometres(altitude, Unit()), kMinAltitudeKm, kMaxAltitudeKm)
                        : 0.0;
    }
    return Variant::Object(MakeLocation(map_, position, altitude_km));
  }

  // The location that a view must take to show every location of an array: the middle of
  // their extent at an altitude that holds them all.
  Variant CoveringLocation(const Arguments& arguments) {
    arguments.Expect(1);
    // Only a non-empty array is accepted. Its bounds are read from the first dimension, and
    // elements reached by reference are followed through Deref.
    const platform::com::SafeArray* array = arguments.Value(0).array();
    if (!array || array->size() == 0) {
      Fail(EngineError::kBadArgument, "The argument is not an array of locations.");
    }
    std::vector<LatLon> positions;
    int32_t lower = 0, upper = -1;
    array->GetLBound(1, &lower);
    array->GetUBound(1, &upper);
    for (int32_t index = lower; index <= upper; ++index) {
      const Variant& element = array->At(index)->Deref();
      const std::optional<LocationValue> location = element.type() == platform::com::kVtDispatch
                                                        ? LocationOf(element.object())
                                                        : std::nullopt;
      if (!location)
        Fail(EngineError::kBadArgument, "The array holds something else than locations.");
      positions.push_back(location->position);
    }
    // The bounds start inverted so the first position sets all four. Positions (10, 20) and (30,
    // -40) give south 10, north 30, west -40 and east 20, so the centre is (20, -10).
    double south = 90, north = -90, west = 180, east = -180;
    for (const LatLon& position : positions) {
      south = std::min(south, position.latitude);
      north = std::max(north, position.latitude);
      west = std::min(west, position.longitude);
      east = std::max(east, position.longitude);
    }
    const LatLon centre{(south + north) / 2, (west + east) / 2};
    const View view = map_->CurrentView();
    return Variant::Object(MakeLocation(
        map_, centre,
        CoveringAltitudeKm(centre, positions.data(), positions.size(), view.width, view.height)));
  }

  std::shared_ptr<MapState> map_;
};

}  // namespace

// Reuses the map's object while it lives; otherwise makes a new one and records it in the state.
DispatchRef MapObjectOf(const std::shared_ptr<MapState>& map) {
  if (map->object)
    return DispatchRef(map->object);
  auto* object = new MapObject(map);
  map->object = object;
  return DispatchRef(object);
}

}  // namespace engine
