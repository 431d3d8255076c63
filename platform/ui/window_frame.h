// The non-client area that a window's styles put around its client area (internal).
#pragma once

#include <cstdint>

#include "platform/gfx/geometry.h"

namespace platform::ui {

struct FrameInsets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Frame, caption, menu bar and client edge; scroll bars too when 'with_scroll_bars'.
FrameInsets NonClientInsets(uint32_t style, uint32_t ex_style, bool has_menu,
                            bool with_scroll_bars);

// The client rectangle inside an outer rectangle, in the same coordinates; never inverted.
gfx::Rect ClientRectWithin(const gfx::Rect& window_rect, uint32_t style, uint32_t ex_style,
                           bool has_menu);

// The width of the outer frame alone, by which a maximised window reaches past its area.
int OuterFrameWidth(uint32_t style, uint32_t ex_style);

}  // namespace platform::ui
