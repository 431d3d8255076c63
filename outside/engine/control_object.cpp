// The control: its settings, and the maps it makes, opens, saves and closes.
#include "outside/engine/control_window.h"
#include "outside/engine/engine_errors.h"
#include "outside/engine/engine_objects.h"
#include "outside/engine/installation.h"
#include "outside/engine/map_file.h"
#include "outside/engine/member_ids.h"
#include "outside/engine/world_load.h"
#include "platform/com/dispatch_object.h"
#include "platform/ui/window.h"

namespace engine {

using platform::com::Arguments;
using platform::com::DispatchObject;
using platform::com::DispatchRef;
using platform::com::DispId;
using platform::com::IsPut;
using platform::com::Variant;

namespace {

// The dispatch object behind a created control. It answers each member by identifier through Call,
// shares its settings with its window and maps, and holds the active map.
class ControlObject : public DispatchObject {
 public:
  explicit ControlObject(std::shared_ptr<ControlSettings> settings)
      : settings_(std::move(settings)) {}
  // The window still points at these settings through its user data, so it is destroyed here.
  // IsWindow skips a window the host already destroyed. Zeroing the handle tells any map that
  // still holds the settings the window is gone.
  ~ControlObject() override {
    if (settings_->window != 0 && platform::ui::IsWindow(settings_->window)) {
      platform::ui::DestroyWindow(settings_->window);
    }
    settings_->window = 0;
  }

 protected:
  // For a property put, the new value is the last argument, hence 'last'; gets and method calls do
  // not read it. An unknown identifier raises member-not-found.
  Variant Call(DispId member, uint16_t kind, const Arguments& arguments) override {
    const bool put = IsPut(kind);
    const size_t last = arguments.size() - 1;
    switch (member) {
      case control::kActiveMap:
        // With no active map the property yields an empty object, not an error.
        return Variant::Object(active_ ? MapObjectOf(active_) : DispatchRef());
      case control::kDistanceUnit: {
        if (!put)
          return Variant::I4(settings_->distance_unit);
        const int32_t unit = arguments.I4(last);
        // Fail throws, so a rejected unit leaves the setting unchanged.
        if (unit != kUnitMiles && unit != kUnitKilometres) {
          Fail(EngineError::kBadArgument, "The distance unit must be 0 (miles) or 1 (kilometers).");
        }
        settings_->distance_unit = unit;
        return {};
      }
      case control::kText:
        // Reading the caption also lays the bars out again from the kept toolbar layout.
        if (settings_->window != 0)
          LayOutBars(settings_->window, settings_->version);
        // The caption ends in the major version, so version 17 gives "... 17.0".
        return Variant::Text("MapPoint Control " + std::to_string(settings_->version) + ".0");
      case control::kRouteResultsShown:
        if (!put)
          return Variant::Bool(settings_->route_results_shown);
        settings_->route_results_shown = arguments.Bool(last);
        return {};
      case control::kCurrentMap:
        // Region 0 stands for no active map.
        return Variant::I4(active_ ? active_->region : 0);
      case control::kNewMap: {
        arguments.Expect(1);
        const int32_t region = arguments.I4(0);
        std::string error;
        const std::string data_file = RegionDataFile(settings_->version, region, &error);
        // An empty data file path means the region is not installed for this version, and
        // RegionDataFile has filled 'error'.
        if (data_file.empty())
          Fail(EngineError::kRegionNotInstalled, error);
        const WorldFileLoad load = LoadWorldFile(data_file);
        if (!load.index)
          Fail(EngineError::kMapDataUnavailable, load.error);
        // Any previous active map is replaced whether it was saved or not.
        SetActive(NewMapState(settings_, load.index, region, data_file));
        return Variant::Object(MapObjectOf(active_));
      }
      case control::kOpenMap: {
        arguments.Expect(1);
        std::string error;
        auto map = OpenMapFile(settings_, arguments.Text(0), &error);
        // On failure Fail throws before SetActive, so the current map stays active.
        if (!map)
          Fail(EngineError::kFileFailed, error);
        SetActive(std::move(map));
        return Variant::Object(MapObjectOf(active_));
      }
      case control::kSaveMapAs: {
        arguments.Expect(1);
        if (!active_)
          Fail(EngineError::kNoActiveMap, "There is no active map.");
        const std::string path = arguments.Text(0);
        if (!SaveMapFile(*active_, path)) {
          Fail(EngineError::kFileFailed, "Unable to save the map to " + path + ".");
        }
        // The map is marked saved only after the write succeeded.
        active_->saved = true;
        return {};
      }
      case control::kCloseMap:
        if (!active_)
          Fail(EngineError::kNoActiveMap, "There is no active map.");
        // Closing only drops the control's references; the map state lives on while other objects
        // still hold it.
        SetActive(nullptr);
        return {};
      case platform::com::kDispIdBorderStyle:
        if (!put)
          return Variant::I4(settings_->border_style);
        settings_->border_style = arguments.I4(last);
        return {};
      case platform::com::kDispIdAppearance:
        if (!put)
          return Variant::I2(settings_->appearance);
        settings_->appearance = arguments.I2(last);
        return {};
      default:
        platform::com::ThrowMemberNotFound();
    }
  }

 private:
  // Keeps the settings' weak copy in step with active_ so the window's mouse handling sees the
  // same map; being weak, it never keeps a closed map alive.
  void SetActive(std::shared_ptr<MapState> map) {
    active_ = std::move(map);
    settings_->active_map = active_;
  }

  std::shared_ptr<ControlSettings> settings_;
  std::shared_ptr<MapState> active_;
};

}  // namespace

// The caller owns the returned reference; the entry point detaches it into the result.
DispatchRef MakeControl(std::shared_ptr<ControlSettings> settings) {
  return DispatchRef(new ControlObject(std::move(settings)));
}

}  // namespace engine
