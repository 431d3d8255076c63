/*
 * Lets the mouse move one stop of the active map's route. Button-down picks a stop within grab
 * range and remembers its offset from the cursor; each move carries it, dropping any route result;
 * button-up snaps it to the nearest road when that is close enough. The stop being dragged, the
 * offset and whether this code took the mouse capture live in the control's drag settings between
 * messages.
 */
#include "outside/engine/stop_drag.h"

#include <cmath>

#include "outside/engine/engine_state.h"
#include "outside/engine/road_network.h"
#include "platform/ui/input.h"
#include "platform/ui/message_ids.h"

namespace engine {

namespace {

// A stop is picked up within this many pixels of its position: its symbol and the pin's foot
// below and to the right of it.
constexpr double kGrabPixels = 15.0;

// x is in the low and y in the high 16 bits as signed values, so positions left of or above the
// window stay negative while the mouse is captured; half a pixel is added to each.
void PointOf(intptr_t lparam, double* x, double* y) {
  *x = static_cast<int16_t>(lparam & 0xFFFF) + 0.5;
  *y = static_cast<int16_t>((lparam >> 16) & 0xFFFF) + 0.5;
}

}  // namespace

bool HandleStopDrag(ControlSettings& control, PLATFORM_HWND window, unsigned message,
                    intptr_t lparam) {
  const std::shared_ptr<MapState> map = control.active_map.lock();
  ControlSettings::StopDrag& drag = control.drag;
  double x = 0, y = 0;
  PointOf(lparam, &x, &y);
  switch (message) {
    case platform::ui::kWmLButtonDown: {
      if (!map)
        return false;
      const View view = map->CurrentView();
      // The selected stop first, then the nearest.
      std::shared_ptr<StopState> picked;
      double picked_distance = kGrabPixels;
      for (const auto& stop : map->route->stops) {
        double stop_x = 0, stop_y = 0;
        view.ToPoint(stop->position, &stop_x, &stop_y);
        const double distance = std::hypot(stop_x - x, stop_y - y);
        // The selected stop within range wins wherever it falls in the list; otherwise the nearest
        // within range is kept. With the selected stop 12 pixels away and another 3 pixels away,
        // the selected one is picked.
        const bool better = distance <= kGrabPixels &&
                            (stop == map->route->selected ||
                             (picked != map->route->selected && distance < picked_distance));
        if (better) {
          picked = stop;
          picked_distance = distance;
          // Kept so that the stop does not jump to the cursor while it is carried.
          drag.offset_x = stop_x - x;
          drag.offset_y = stop_y - y;
        }
      }
      if (!picked)
        return false;
      drag.stop = picked;
      // Capture is only taken, and later released, when the window did not already hold it.
      drag.captured = platform::ui::GetCapture() != window;
      if (drag.captured)
        platform::ui::SetCapture(window);
      return true;
    }
    case platform::ui::kWmMouseMove:
    case platform::ui::kWmLButtonUp: {
      const std::shared_ptr<StopState> stop = drag.stop.lock();
      if (!stop || !map || stop->deleted)
        return false;
      stop->position = map->CurrentView().AtPoint(x + drag.offset_x, y + drag.offset_y);
      // Any computed route result is dropped because a stop has moved.
      map->route->result.reset();
      if (message == platform::ui::kWmMouseMove)
        return true;
      // A drop farther than the snap limit from every road leaves the stop where it was released.
      if (const std::optional<RoadPoint> road = NearestRoadPoint(*map->index, stop->position);
          road && road->km_away <= kMaxSnapKm) {
        stop->position = road->position;
      }
      drag.stop.reset();
      if (drag.captured)
        platform::ui::ReleaseCapture();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
