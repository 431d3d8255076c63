/*
 * Produces a drive-time zone on the active map, copies its outline into a static vector and
 * deletes the shape again. GenerateDriveZone centres the view, adds the zone through the map's
 * shapes, reads its vertices under an array lock and replaces the kept nodes. The RAII guards
 * unlock the array and delete the shape even when reading throws. DriveZoneNode then reads the
 * kept nodes until the next generation replaces them.
 */
#include "routewell/routing/drive_zone.h"

#include <exception>
#include <vector>

#include "platform/com/dispatch_error.h"
#include "platform/com/safe_array.h"
#include "platform/com/variant.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_state.h"
#include "routewell/engine/location_conversion.h"
#include "routewell/routing/route_cache.h"
#include "routewell/routing/route_members.h"

namespace routewell {
namespace {

using platform::com::DispatchDriver;
using platform::com::SafeArray;
using platform::com::Variant;

// The outline of the last zone, node by node.
std::vector<LatLon>& Nodes() {
  // Lives for the library's lifetime; each generation replaces it.
  static std::vector<LatLon> nodes;
  return nodes;
}

void ThrowUnless(platform::com::HResult result) {
  if (result != platform::com::kOk)
    throw platform::com::DispatchException(result, {});
}

// Keeps the array from changing while its elements are read.
class ArrayLock {
 public:
  // A failed lock throws before construction completes, so the destructor's Unlock runs only after
  // a successful Lock.
  explicit ArrayLock(SafeArray& array) : array_(array) { ThrowUnless(array_.Lock()); }
  ~ArrayLock() { array_.Unlock(); }
  ArrayLock(const ArrayLock&) = delete;
  ArrayLock& operator=(const ArrayLock&) = delete;

 private:
  SafeArray& array_;
};

// The zone shape, removed from the map when done with, also when reading it fails.
class ZoneShape {
 public:
  explicit ZoneShape(platform::com::DispatchRef shape) : shape_(std::move(shape)) {}
  // Runs during unwinding as well, so a zone whose outline failed to read is still deleted.
  ~ZoneShape() {
    try {
      if (shape_)
        shape_.Call(members::kDelete);
    } catch (const std::exception&) {
      // The map keeps a zone it would not give up; the caller hears of the first failure.
    }
  }
  ZoneShape(const ZoneShape&) = delete;
  ZoneShape& operator=(const ZoneShape&) = delete;

  const DispatchDriver& driver() const { return shape_; }

 private:
  DispatchDriver shape_;
};

// Walks the vertex array's first dimension from lower to upper bound, dereferencing each element
// to a location object and converting it to longitude and latitude; bounds 0 and 4 give five
// nodes.
std::vector<LatLon> Outline(const DispatchDriver& shape) {
  Variant vertices = shape.Get(members::kShapeVertices);
  SafeArray* array = vertices.array();
  if (array == nullptr)
    throw platform::com::DispatchException(platform::com::kTypeMismatch, {});
  const ArrayLock lock(*array);
  int32_t lower = 0;
  int32_t upper = -1;
  ThrowUnless(array->GetLBound(1, &lower));
  ThrowUnless(array->GetUBound(1, &upper));
  std::vector<LatLon> nodes;
  nodes.reserve(static_cast<size_t>(upper - lower + 1));
  for (int32_t index = lower; index <= upper; ++index) {
    const Variant* element = array->At(index);
    nodes.push_back(LocationToLatLon(element->Deref().object()));
  }
  return nodes;
}

}  // namespace

int32_t GenerateDriveZone(double longitude, double latitude, int32_t minutes) {
  if (!CurrentMapDataAvailable())
    return 0;
  // Cleared before the engine calls, so a refused zone leaves no nodes from the previous one.
  Nodes().clear();
  try {
    const DispatchDriver& map = TheEngineState().active_map;
    // The arguments go latitude first, then longitude, then 0.
    map.Call(members::kViewPositioning,
             {Variant::R8(latitude), Variant::R8(longitude), Variant::R8(0)});
    const DispatchDriver shapes(map.GetObject(members::kMapShapes));
    const platform::com::DispatchRef location = MapLocationAt(latitude, longitude, 0);
    const ZoneShape zone(
        shapes.CallObject(members::kShapesAddDriveTimeZone,
                          {Variant::Object(location), Variant::R8(minutes * kDayPerMinute)}));
    // The outline is copied out before the zone's destructor deletes the shape at the end of the
    // try block.
    Nodes() = Outline(zone.driver());
    return static_cast<int32_t>(Nodes().size());
  } catch (const std::exception&) {
    Nodes().clear();
    return 0;
  }
}

int32_t DriveZoneNodeCount() {
  return static_cast<int32_t>(Nodes().size());
}

int32_t DriveZoneNode(int32_t index, double* longitude, double* latitude) {
  // Negative and too-large indexes both give 1 and leave the outputs untouched.
  if (index < 0 || index >= DriveZoneNodeCount())
    return 1;
  const LatLon& node = Nodes()[static_cast<size_t>(index)];
  if (longitude != nullptr)
    *longitude = node.longitude;
  if (latitude != nullptr)
    *latitude = node.latitude;
  return 0;
}

}  // namespace routewell
