/*
 * Draws one message icon in a 32 by 32 cell. It selects a black pen, an empty-initialised brush, a
 * weight-700 Arial font and a transparent background, draws the icon's shape, and centres the
 * glyph over it. It then restores the previous mode, font, brush and pen, leaving the caller's
 * context as it was.
 */
#include "platform/ui/system_icons.h"

namespace platform::ui {

void DrawSystemIcon(gfx::DeviceContext& dc, int x, int y, SystemIcon icon) {
  using gfx::Rgb;
  const gfx::Pen previous_pen = dc.SelectPen({true, 1, Rgb(0, 0, 0)});
  const gfx::Brush previous_brush = dc.SelectBrush({});
  const auto previous_font = dc.SelectFont(gfx::Font::Create({"Arial", 26, 700}, nullptr));
  const gfx::BackgroundMode previous_mode = dc.SetBkMode(gfx::BackgroundMode::kTransparent);
  const char* glyph = "i";
  gfx::ColorRef ink = Rgb(255, 255, 255);
  switch (icon) {
    case SystemIcon::kInformation:
      dc.SelectBrush({false, Rgb(255, 255, 255)});
      dc.Ellipse({x, y, x + 32, y + 32});
      ink = Rgb(0, 0, 255);
      break;
    case SystemIcon::kWarning:
      // A yellow triangle built from widening rows.
      for (int row = 2; row < 30; ++row) {
        // half grows from 0 at row 2 to 15 at row 29 (27 * 15 / 27), so rows widen from 2 to 32
        // pixels, the last spanning x to x + 32.
        const int half = (row - 2) * 15 / 27;
        dc.FillRect({x + 16 - half - 1, y + row, x + 16 + half + 1, y + row + 1}, Rgb(255, 255, 0));
        // One black pixel at each end of every row outlines the triangle.
        dc.FillRect({x + 16 - half - 1, y + row, x + 16 - half, y + row + 1}, Rgb(0, 0, 0));
        dc.FillRect({x + 16 + half, y + row, x + 16 + half + 1, y + row + 1}, Rgb(0, 0, 0));
      }
      dc.FillRect({x, y + 30, x + 32, y + 31}, Rgb(0, 0, 0));
      glyph = "!";
      ink = Rgb(0, 0, 0);
      break;
    case SystemIcon::kError:
      dc.SelectBrush({false, Rgb(255, 0, 0)});
      dc.Ellipse({x, y, x + 32, y + 32});
      // The ink stays white for the error icon.
      glyph = "X";
      break;
    case SystemIcon::kQuestion:
      dc.SelectBrush({false, Rgb(255, 255, 255)});
      dc.Ellipse({x, y, x + 32, y + 32});
      glyph = "?";
      ink = Rgb(0, 0, 255);
      break;
  }
  dc.SetTextColor(ink);
  // The cell starts 3 pixels down, which lowers the glyph within the icon.
  gfx::Rect cell{x, y + 3, x + 32, y + 32};
  dc.DrawText(glyph, &cell, gfx::kDtCenter | gfx::kDtSingleLine | gfx::kDtNoPrefix);
  dc.SetBkMode(previous_mode);
  dc.SelectFont(previous_font);
  dc.SelectBrush(previous_brush);
  dc.SelectPen(previous_pen);
}

}  // namespace platform::ui
