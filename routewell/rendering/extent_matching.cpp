#include "routewell/rendering/extent_matching.h"

#include <cmath>

#include "platform/com/dispatch_driver.h"
#include "platform/ui/error_report.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_services.h"
#include "routewell/engine/engine_state.h"
#include "routewell/engine/map_export.h"
#include "routewell/routewell_app.h"

namespace routewell {
namespace {

using platform::com::DispatchDriver;
using platform::com::Variant;

constexpr double kTolerance = 0.004;
constexpr char kProblemMessage[] = "Problem generating map. Please restart application.";

// Before version 16 the export needs the toolbar button; later versions copy the map instead.
bool CanExport(const EngineState& state) {
  return state.standard_toolbar_button != 0 || state.engine_version >= 16;
}

}  // namespace

bool MatchExtent(const ExtentMatch& match, std::string& result) {
  const EngineState& state = TheEngineState();
  const DispatchDriver& map = state.active_map;
  const double target = match.target_width;
  const double tolerance = target * kTolerance;
  for (int pass = 0;; ++pass) {
    // The view covers the corners first, then moves to the centre at that altitude.
    const DispatchDriver covering(map.CallObject(members::kCoveringLocation, {*match.corners}));
    covering.Call(members::kLocationShow);
    PumpEngineMessages();
    const double altitude = map.GetR8(members::kMapAltitude);
    const DispatchDriver centre(map.CallObject(
        members::kLocationAt, {Variant::R8(match.centre_latitude),
                               Variant::R8(match.centre_longitude), Variant::R8(altitude)}));
    centre.Call(members::kLocationShow);
    PumpEngineMessages();
    SetMapWidth(target);
    if (!CanExport(state)) {
      platform::AppMessageBox(TheRoutewellApp(), 0, kProblemMessage);
      return false;
    }
    const double before = GetMapWidth();
    if (match.window_border) {
      map.Put(members::kMapOption, Variant::I4(1));
      SizeEngineWindows(match.width + *match.window_border, match.height + *match.window_border);
    }
    ExportMapImage(match.height, match.width, result, match.export_flag);
    const double after = GetMapWidth();
    const bool reached = std::fabs(after - target) <= tolerance;
    // A view that stopped changing will not reach the target; the first passes may still be
    // settling, so this counts only from the third pass on.
    const bool settled = pass > 1 && std::fabs(after - before) <= tolerance;
    if (reached || settled || pass + 1 == kMaximumPasses)
      return true;
    PumpEngineMessages();
  }
}

}  // namespace routewell
