/*
 * Computes the size of the non-client area from style bits and system metrics, and applies it in
 * both directions. ClientRectWithin shrinks an outer rectangle to its client area, and
 * AdjustWindowRectEx grows a client rectangle to an outer one. Both use 64-bit sums saturated to
 * int. Only ClientRectWithin subtracts scroll bars.
 */
#include "platform/ui/window_frame.h"

#include <algorithm>

#include "platform/ui/rect_math.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_styles.h"

namespace platform::ui {

int OuterFrameWidth(uint32_t style, uint32_t ex_style) {
  // Frame styles are tested in priority order: a thick frame beats a dialog frame, which beats a
  // plain border.
  if ((style & kWsThickFrame) != 0)
    return GetSystemMetrics(kSmCxFrame);
  if ((style & kWsDlgFrame) != 0 || (ex_style & kWsExDlgModalFrame) != 0)
    return GetSystemMetrics(kSmCxDlgFrame);
  if ((style & kWsBorder) != 0)
    return GetSystemMetrics(kSmCxBorder);
  return 0;
}

FrameInsets NonClientInsets(uint32_t style, uint32_t ex_style, bool has_menu,
                            bool with_scroll_bars) {
  int edge = OuterFrameWidth(style, ex_style);
  // Client edge and static edge are exclusive here, so with both set only SM_CXEDGE is added. The
  // edge width goes on all four sides, top and bottom included.
  if ((ex_style & kWsExClientEdge) != 0)
    edge += GetSystemMetrics(kSmCxEdge);
  else if ((ex_style & kWsExStaticEdge) != 0)
    edge += GetSystemMetrics(kSmCxBorder);
  FrameInsets insets{edge, edge, edge, edge};
  // Every bit of kWsCaption must be set; a partial match adds no caption height.
  if ((style & kWsCaption) == kWsCaption)
    insets.top += GetSystemMetrics(kSmCyCaption);
  if (has_menu)
    insets.top += GetSystemMetrics(kSmCyMenu);
  if (with_scroll_bars && (style & kWsVScroll) != 0)
    insets.right += GetSystemMetrics(kSmCxVScroll);
  if (with_scroll_bars && (style & kWsHScroll) != 0)
    insets.bottom += GetSystemMetrics(kSmCyHScroll);
  return insets;
}

gfx::Rect ClientRectWithin(const gfx::Rect& window_rect, uint32_t style, uint32_t ex_style,
                           bool has_menu) {
  const FrameInsets insets = NonClientInsets(style, ex_style, has_menu, true);
  gfx::Rect client{SaturateToInt(int64_t{window_rect.left} + insets.left),
                   SaturateToInt(int64_t{window_rect.top} + insets.top),
                   SaturateToInt(int64_t{window_rect.right} - insets.right),
                   SaturateToInt(int64_t{window_rect.bottom} - insets.bottom)};
  // A frame larger than the rectangle collapses the client area instead of inverting it; a 10-wide
  // window with 8-pixel insets gives left = right = window left + 8.
  client.right = std::max(client.right, client.left);
  client.bottom = std::max(client.bottom, client.top);
  return client;
}

bool AdjustWindowRectEx(gfx::Rect* rect, uint32_t style, bool has_menu, uint32_t ex_style) {
  if (rect == nullptr)
    return false;
  const FrameInsets insets = NonClientInsets(style, ex_style, has_menu, false);
  *rect = {SaturateToInt(int64_t{rect->left} - insets.left),
           SaturateToInt(int64_t{rect->top} - insets.top),
           SaturateToInt(int64_t{rect->right} + insets.right),
           SaturateToInt(int64_t{rect->bottom} + insets.bottom)};
  return true;
}

}  // namespace platform::ui
