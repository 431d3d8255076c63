/*
 * Reads client rectangles and system metrics and writes them through optional output pointers. Put
 * skips the pointers that are null.
 */
#include "common/window_size.h"

#include "platform/gfx/geometry.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_tree.h"

namespace common {
namespace {

void Put(int32_t* out, int32_t value) {
  if (out != nullptr)
    *out = value;
}

}  // namespace

void GetWindowSize(PLATFORM_HWND window, int32_t* height, int32_t* width) {
  platform::gfx::Rect client;  // stays all zeros when the query fails
  platform::ui::GetClientRect(window, &client);
  Put(height, client.height());
  Put(width, client.width());
}

int32_t GetMapInfoClientWindowSize(PLATFORM_HWND frame, int32_t* height, int32_t* width,
                                   int32_t* caption_button_height, int32_t* frame_width) {
  // Preset to -1, so a frame without an "MDIClient" child reports -1 and -1. When the child is
  // found, GetWindowSize overwrites both values.
  Put(height, -1);
  Put(width, -1);
  const PLATFORM_HWND client = platform::ui::FindWindowEx(frame, 0, "MDIClient", nullptr);
  if (client != 0)
    GetWindowSize(client, height, width);
  const int32_t frame_metric = platform::ui::GetSystemMetrics(platform::ui::kSmCxFrame);
  Put(caption_button_height, platform::ui::GetSystemMetrics(platform::ui::kSmCySize));
  Put(frame_width, frame_metric);
  // The frame width is also returned, so a caller that passes a null 'frame_width' still gets it.
  return frame_metric;
}

}  // namespace common
