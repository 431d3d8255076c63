/*
 * Gives the sizes a window may take. HasTrackingLimits decides from the style bits alone which
 * windows are held within their tracking sizes. QueryMinMaxInfo fills the defaults from the window
 * table and the system metrics, then lets the window's procedure change them through
 * WM_GETMINMAXINFO.
 */
#include "platform/ui/min_max_info.h"

#include "platform/ui/messages.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window_frame.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_table.h"

namespace platform::ui {

bool HasTrackingLimits(uint32_t style) {
  // A child never has limits; a top-level window has them unless it is a popup without a thick
  // frame. Overlapped gives true, popup gives false, popup with thick frame gives true.
  return (style & kWsChild) == 0 && ((style & kWsThickFrame) != 0 || (style & kWsPopup) == 0);
}

MinMaxInfo QueryMinMaxInfo(PLATFORM_HWND window) {
  MinMaxInfo info;
  {
    LockedWindows windows;
    const WindowRecord* record = windows->Find(window);
    if (record == nullptr)
      return info;
    const WindowRecord* parent = windows->Find(record->parent);
    // A window whose parent is not in the table gets an empty area, so its maximised size is the
    // frame alone.
    const gfx::Size area = parent != nullptr ? parent->client_size() : gfx::Size{};
    const int frame = OuterFrameWidth(record->style, record->ex_style);
    // A parent client area of 800 by 600 with a 4-pixel frame gives a maximised size of 808 by 608
    // at (-4, -4), putting the frame just outside the area.
    info.max_size = {area.cx + 2 * frame, area.cy + 2 * frame};
    info.max_position = {-frame, -frame};
    info.min_track_size = {GetSystemMetrics(kSmCxMinTrack), GetSystemMetrics(kSmCyMinTrack)};
    info.max_track_size = {GetSystemMetrics(kSmCxMaxTrack), GetSystemMetrics(kSmCyMaxTrack)};
  }
  // Sent only after the lock is released, since the procedure may use the table; it edits 'info'
  // in place on this stack.
  SendMessage(window, kWmGetMinMaxInfo, 0, reinterpret_cast<intptr_t>(&info));
  return info;
}

}  // namespace platform::ui
