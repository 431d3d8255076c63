// The bevelled edges of the classic look, drawn inside a rectangle: raised for frames and
// buttons, sunken for client edges and pressed buttons, etched for separators and group boxes.
#pragma once

#include "platform/gfx/device_context.h"
#include "platform/gfx/geometry.h"

namespace platform::ui {

// Two pixels: light and highlight above and left, shadow and dark shadow below and right.
void DrawRaisedEdge(gfx::DeviceContext& dc, const gfx::Rect& rect);
// Two pixels: shadow and dark shadow above and left, highlight and light below and right.
void DrawSunkenEdge(gfx::DeviceContext& dc, const gfx::Rect& rect);
// One pixel: shadow above and left, highlight below and right (a static edge).
void DrawThinSunkenEdge(gfx::DeviceContext& dc, const gfx::Rect& rect);
// Two pixels: a shadow line with a highlight line inside it, as of a groove.
void DrawEtchedEdge(gfx::DeviceContext& dc, const gfx::Rect& rect);

}  // namespace platform::ui
