/*
 * Draws the classic pieces straight onto a device context: check box and radio glyphs from filled
 * rectangles and ellipses, a dotted focus outline one pixel at a time, and a picture cropped to a
 * limit with one colour optionally swapped. The functions share no state. The radio glyph changes
 * the context's selected pen and brush while drawing and puts both back before returning.
 */
#include "platform/ui/controls/control_drawing.h"

#include <algorithm>

#include "platform/ui/classic_edges.h"
#include "platform/ui/painting.h"

namespace platform::ui {

void DrawCheckBoxGlyph(gfx::DeviceContext& dc, gfx::Point at, CheckMark mark, bool dimmed) {
  // A kCheckGlyphSize square, with right and bottom one past the last pixel.
  const gfx::Rect box{at.x, at.y, at.x + kCheckGlyphSize, at.y + kCheckGlyphSize};
  // The fill is inset two pixels on each side, which leaves room for the sunken edge drawn over
  // the border next. The third state gets the face colour, just as a dimmed box does.
  dc.FillRect(
      {box.left + 2, box.top + 2, box.right - 2, box.bottom - 2},
      GetSysColor(dimmed || mark == CheckMark::kIndeterminate ? kColor3dFace : kColorWindow));
  DrawSunkenEdge(dc, box);
  if (mark == CheckMark::kNone)
    return;
  const gfx::ColorRef color =
      GetSysColor(mark == CheckMark::kIndeterminate ? kColor3dShadow : kColorWindowText);
  // The classic mark: a stroke three pixels high, down from the left and up to the right.
  for (int column = 0; column < 7; ++column) {
    // Columns 0 to 2 step down (top 2, 3, 4) and columns 3 to 6 step up (3, 2, 1, 0), so column 0
    // covers rows 5 to 7 of the box and column 6 covers rows 3 to 5.
    const int top = column <= 2 ? 2 + column : 6 - column;
    const int x = box.left + 3 + column;
    const int y = box.top + 3 + top;
    dc.FillRect({x, y, x + 1, y + 3}, color);
  }
}

void DrawRadioGlyph(gfx::DeviceContext& dc, gfx::Point at, bool checked, bool dimmed) {
  // One pixel smaller than the check box in each direction, so the 13-pixel size gives a 12-pixel
  // square.
  const gfx::Rect box{at.x, at.y, at.x + kCheckGlyphSize - 1, at.y + kCheckGlyphSize - 1};
  // The outer ring is drawn in the shadow colour and filled with the window or face colour; the
  // old pen and brush are kept so they can be restored at the end.
  const gfx::Pen old_pen = dc.SelectPen({true, 1, GetSysColor(kColor3dShadow)});
  const gfx::Brush old_brush =
      dc.SelectBrush({false, GetSysColor(dimmed ? kColor3dFace : kColorWindow)});
  dc.Ellipse(box);
  dc.SelectPen({true, 1, GetSysColor(kColor3dDkShadow)});
  // A hollow brush draws the inner dark ring as an outline only, so the fill from the first
  // ellipse stays visible.
  dc.SelectBrush({true});
  dc.Ellipse({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1});
  if (checked) {
    const gfx::ColorRef dot = GetSysColor(kColorWindowText);
    dc.SelectPen({true, 1, dot});
    dc.SelectBrush({false, dot});
    // Inset four pixels on each side, the dot is 4 pixels across in the 12-pixel box.
    dc.Ellipse({box.left + 4, box.top + 4, box.right - 4, box.bottom - 4});
  }
  // The selections are restored so that the caller's later drawing uses its own pen and brush.
  dc.SelectPen(old_pen);
  dc.SelectBrush(old_brush);
}

void DrawFocusRect(gfx::DeviceContext& dc, const gfx::Rect& rect) {
  const gfx::ColorRef color = GetSysColor(kColorWindowText);
  // Only every second pixel is set, starting at the left edge: at left 0 and right 5, that is
  // pixels 0, 2 and 4. The bottom row is bottom - 1 because bottom is exclusive.
  for (int x = rect.left; x < rect.right; x += 2) {
    dc.FillRect({x, rect.top, x + 1, rect.top + 1}, color);
    dc.FillRect({x, rect.bottom - 1, x + 1, rect.bottom}, color);
  }
  for (int y = rect.top; y < rect.bottom; y += 2) {
    dc.FillRect({rect.left, y, rect.left + 1, y + 1}, color);
    dc.FillRect({rect.right - 1, y, rect.right, y + 1}, color);
  }
}

void DrawPicture(gfx::DeviceContext& dc, gfx::Point at, const gfx::Bitmap& picture,
                 const gfx::Rect& limit, std::optional<gfx::ColorRef> key,
                 gfx::ColorRef key_replacement) {
  // The width is what fits between at.x and limit.right, never more than the picture and never
  // negative. For example, at.x 10, limit.right 40 and a 50-wide picture give 30.
  const int width = std::clamp(limit.right - at.x, 0, picture.width());
  const int height = std::clamp(limit.bottom - at.y, 0, picture.height());
  if (width == 0 || height == 0)
    return;
  // The visible part is copied into a new 24-bit bitmap, with the key colour swapped pixel by
  // pixel. If the bitmap cannot be made, nothing is drawn.
  auto visible = gfx::Bitmap::Create(width, height, 24);
  if (!visible)
    return;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const gfx::ColorRef color = picture.GetPixel(x, y);
      visible->SetPixel(x, y, key && color == *key ? key_replacement : color);
    }
  }
  const gfx::DeviceContext source(*visible);
  dc.BitBlt(at.x, at.y, width, height, source, 0, 0);
}

}  // namespace platform::ui
