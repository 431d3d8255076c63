/*
 * Draws the classic bevels as one or two one-pixel rings inside the rectangle, the second inset by
 * a pixel; the order and colours of the rings tell the styles apart.
 */
#include "platform/ui/classic_edges.h"

#include "platform/ui/painting.h"

namespace platform::ui {
namespace {

// One ring of an edge: 'upper' on the top and left sides, 'lower' on the bottom and right.
void DrawRing(gfx::DeviceContext& dc, const gfx::Rect& r, gfx::ColorRef upper,
              gfx::ColorRef lower) {
  if (r.empty())
    return;
  // The upper lines stop a pixel short, so the lower colour owns the top-right and bottom-left
  // corners; for {0,0,4,4} the top line covers x 0 to 2 and the right line covers all of x 3.
  dc.FillRect({r.left, r.top, r.right - 1, r.top + 1}, upper);
  dc.FillRect({r.left, r.top, r.left + 1, r.bottom - 1}, upper);
  dc.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, lower);
  dc.FillRect({r.right - 1, r.top, r.right, r.bottom}, lower);
}

gfx::Rect Inset(const gfx::Rect& r) {
  return {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
}

}  // namespace

void DrawRaisedEdge(gfx::DeviceContext& dc, const gfx::Rect& rect) {
  DrawRing(dc, rect, GetSysColor(kColor3dLight), GetSysColor(kColor3dDkShadow));
  DrawRing(dc, Inset(rect), GetSysColor(kColor3dHilight), GetSysColor(kColor3dShadow));
}

void DrawSunkenEdge(gfx::DeviceContext& dc, const gfx::Rect& rect) {
  DrawRing(dc, rect, GetSysColor(kColor3dShadow), GetSysColor(kColor3dHilight));
  DrawRing(dc, Inset(rect), GetSysColor(kColor3dDkShadow), GetSysColor(kColor3dLight));
}

void DrawThinSunkenEdge(gfx::DeviceContext& dc, const gfx::Rect& rect) {
  DrawRing(dc, rect, GetSysColor(kColor3dShadow), GetSysColor(kColor3dHilight));
}

void DrawEtchedEdge(gfx::DeviceContext& dc, const gfx::Rect& rect) {
  // Shadow then highlight on the outer ring, reversed on the inner ring, shows a groove.
  DrawRing(dc, rect, GetSysColor(kColor3dShadow), GetSysColor(kColor3dHilight));
  DrawRing(dc, Inset(rect), GetSysColor(kColor3dHilight), GetSysColor(kColor3dShadow));
}

}  // namespace platform::ui
