// A drawing context over a bitmap, in the manner of the original's drawing interface: a
// selected pen, brush and font, text and background colours, and the drawing calls the
// libraries use. Coordinates are relative to an origin in the bitmap (a child window's client
// area, say), and drawing is clipped to a rectangle of the bitmap.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/font.h"
#include "platform/gfx/geometry.h"

namespace platform::gfx {

struct Pen {
  bool visible = true;  // false: the null pen, which draws no outlines
  int width = 1;
  ColorRef color = Rgb(0, 0, 0);
};

struct Brush {
  bool hollow = false;  // true: the null brush, which fills nothing
  ColorRef color = Rgb(255, 255, 255);
};

enum class BackgroundMode { kTransparent = 1, kOpaque = 2 };

class DeviceContext {
 public:
  // Starts with a black one-pixel pen, a white brush, black text on an opaque white background,
  // and an Arial font with a 16-pixel cell.
  explicit DeviceContext(Bitmap& target);

  // Where logical (0, 0) lies in the bitmap, and the part of the bitmap that drawing may touch
  // (both in bitmap coordinates); by default the origin is (0, 0) and the clip the whole bitmap.
  void SetOrigin(Point origin) { origin_ = origin; }
  void SetClip(const Rect& clip);
  Point origin() const { return origin_; }

  Bitmap& bitmap() { return target_; }
  const Bitmap& bitmap() const { return target_; }

  // Each selection returns what was selected before, so that callers can restore it.
  Pen SelectPen(const Pen& pen);
  Brush SelectBrush(const Brush& brush);
  std::shared_ptr<const Font> SelectFont(std::shared_ptr<const Font> font);
  ColorRef SetTextColor(ColorRef color);
  ColorRef SetBkColor(ColorRef color);
  BackgroundMode SetBkMode(BackgroundMode mode);
  ColorRef GetTextColor() const { return text_color_; }
  ColorRef GetBkColor() const { return background_color_; }
  BackgroundMode GetBkMode() const { return background_mode_; }

  // Fills a rectangle with a colour, ignoring pen and brush.
  void FillRect(const Rect& rect, ColorRef color);
  // Draws a one-pixel frame of a colour on the rectangle's inner edge.
  void FrameRect(const Rect& rect, ColorRef color);
  // Outlines with the pen (inside the rectangle) and fills the rest with the brush.
  void Rectangle(const Rect& rect);
  // The ellipse inscribed in the rectangle (right and bottom exclusive), outlined with the pen
  // and filled with the brush.
  void Ellipse(const Rect& rect);

  // The current position, where LineTo starts; MoveTo returns the previous one.
  Point MoveTo(Point point);
  // Draws a line with the pen from the current position up to, not including, 'point', and
  // makes 'point' the current position. Wider pens draw a square of their width around each
  // pixel of the line. Coordinates beyond +-2^27 are clamped.
  void LineTo(Point point);
  // Draws lines with the pen joining the points in order, each without its end point, as
  // LineTo does; neither uses nor moves the current position.
  void Polyline(std::span<const Point> points);

  // Copies a block of pixels from another context (or this one) to (x, y).
  void BitBlt(int x, int y, int width, int height, const DeviceContext& source, int source_x,
              int source_y);

  // The colour that the bitmap can actually show nearest to 'color'.
  ColorRef GetNearestColor(ColorRef color) const;

  // Width and height of a single line of text in the selected font.
  Size GetTextExtent(std::string_view text) const;
  // Draws a single line with its cell's top-left corner at (x, y).
  void TextOut(int x, int y, std::string_view text);
  // Draws text laid out in a rectangle (see text_layout.h for the flags). With kDtCalcRect
  // nothing is drawn and 'rect' is set to the text's bounds. Returns the text's height.
  int DrawText(std::string_view text, Rect* rect, unsigned format);

  const Font& font() const;

 private:
  void FillSpan(int y, int x0, int x1, ColorRef color);
  void DrawSegment(Point from, Point to);
  void DrawLine(int x, int top, int width, std::string_view text, bool expand_tabs);

  Bitmap& target_;
  Point origin_;
  Rect clip_;
  Point position_;
  Pen pen_;
  Brush brush_;
  mutable std::shared_ptr<const Font> font_;
  ColorRef text_color_ = Rgb(0, 0, 0);
  ColorRef background_color_ = Rgb(255, 255, 255);
  BackgroundMode background_mode_ = BackgroundMode::kOpaque;
};

}  // namespace platform::gfx
