// The map's shapes: drive-time zones added by location and time, their vertices, and delete.
#include "outside/engine/drive_time_zone.h"
#include "outside/engine/engine_errors.h"
#include "outside/engine/engine_objects.h"
#include "outside/engine/member_ids.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/safe_array.h"

namespace engine {

using platform::com::Arguments;
using platform::com::DispatchObject;
using platform::com::DispatchRef;
using platform::com::DispId;
using platform::com::Variant;

namespace {

// A script's handle on one shape; each Item call and each add makes a new handle over the same
// ShapeState, so deletion is recorded in the shared state rather than in the handle.
class ShapeObject : public DispatchObject {
 public:
  ShapeObject(std::shared_ptr<MapState> map, std::shared_ptr<ShapeState> shape)
      : map_(std::move(map)), shape_(std::move(shape)) {}

 protected:
  Variant Call(DispId member, uint16_t, const Arguments&) override {
    // Once the shape is deleted through this handle or any other sharing its state, every member
    // fails, a second delete included.
    if (shape_->deleted)
      Fail(EngineError::kDeleted, "The shape has been deleted.");
    switch (member) {
      case shape::kVertices: {
        // A one-dimensional array of locations, from index 0.
        platform::com::SafeArray vertices(0, static_cast<uint32_t>(shape_->vertices.size()));
        for (size_t i = 0; i < shape_->vertices.size(); ++i) {
          // Each vertex becomes a new location object tied to this map, one per vertex, so a shape
          // with no vertices gives an empty array.
          vertices.PutElement(static_cast<int32_t>(i),
                              Variant::Object(MakeLocation(map_, shape_->vertices[i], 0)));
        }
        return Variant::Array(std::move(vertices));
      }
      case platform::com::kDispIdDelete:
        // The flag is set first so that handles still held elsewhere see the shape as gone; erase
        // then removes it from the map by pointer identity, and the map is marked unsaved.
        shape_->deleted = true;
        std::erase(map_->shapes, shape_);
        map_->saved = false;
        return {};
      default:
        platform::com::ThrowMemberNotFound();
    }
  }

 private:
  std::shared_ptr<MapState> map_;
  std::shared_ptr<ShapeState> shape_;
};

class ShapesObject : public DispatchObject {
 public:
  explicit ShapesObject(std::shared_ptr<MapState> map) : map_(std::move(map)) {}

 protected:
  Variant Call(DispId member, uint16_t, const Arguments& arguments) override {
    switch (member) {
      case collection::kCount:
        return Variant::I4(static_cast<int32_t>(map_->shapes.size()));
      case collection::kItem: {
        arguments.Expect(1);
        const int32_t index = arguments.I4(0);
        // Items count from 1: with three shapes, 1 to 3 are taken and 0 or 4 fail.
        if (index < 1 || static_cast<size_t>(index) > map_->shapes.size()) {
          Fail(EngineError::kBadIndex, "The index " + std::to_string(index) + " is out of range.");
        }
        return Variant::Object(
            DispatchRef(new ShapeObject(map_, map_->shapes[static_cast<size_t>(index) - 1])));
      }
      case collection::kAddDriveTimeZone: {
        arguments.Expect(2);
        const std::optional<LocationValue> start = LocationOf(arguments.Object(0));
        if (!start)
          Fail(EngineError::kBadArgument, "The argument is not a location.");
        const double days = arguments.R8(1);
        // Written as !(days > 0) so that NaN is refused along with zero and negatives; the zone is
        // then asked for in minutes, so 0.25 of a day becomes 360.
        if (!(days > 0) || days > 1) {
          Fail(EngineError::kBadArgument, "The drive time must be more than 0 and at most a day.");
        }
        std::string error;
        std::optional<ZoneOutline> zone = DriveTimeZone(*map_->index, map_->road_speeds_kmh,
                                                        start->position, days * 24 * 60, &error);
        // The zone builder's own message becomes the failure's text.
        if (!zone)
          Fail(EngineError::kNoRoute, error);
        auto shape = std::make_shared<ShapeState>();
        shape->vertices = std::move(zone->outline);
        shape->holes = std::move(zone->holes);
        // Appended at the end, so the new shape is Item(Count) until another is added or one is
        // deleted.
        map_->shapes.push_back(shape);
        map_->saved = false;
        return Variant::Object(DispatchRef(new ShapeObject(map_, std::move(shape))));
      }
      default:
        platform::com::ThrowMemberNotFound();
    }
  }

 private:
  std::shared_ptr<MapState> map_;
};

}  // namespace

DispatchRef MakeShapes(std::shared_ptr<MapState> map) {
  return DispatchRef(new ShapesObject(std::move(map)));
}

}  // namespace engine
