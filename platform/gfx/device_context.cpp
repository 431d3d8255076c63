/*
 * Draws into a Bitmap the way a device context does. It keeps the selected pen, brush and font,
 * the text and background colours, the background mode and the current position. It also keeps an
 * origin added to every coordinate and a clip rectangle held inside the bitmap. Filled shapes,
 * frames and lines all end in FillSpan, which offsets, clips and writes one horizontal run. Text
 * goes through the font's own drawing with the same clip. The Select and Set methods return what
 * they replace, so callers can restore it.
 */
#include "platform/gfx/device_context.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/gfx/text_layout.h"

namespace platform::gfx {
namespace {

// Whether the centre of pixel (x, y) lies inside the ellipse inscribed in 'rect'.
bool InsideEllipse(const Rect& rect, int x, int y) {
  if (rect.empty())
    return false;
  const double rx = rect.width() / 2.0;
  const double ry = rect.height() / 2.0;
  // The pixel centre is scaled into a unit circle. For a 4 by 4 rect at the origin, pixel (0, 0)
  // gets dx = dy = -0.75 and a sum of 1.125, so that corner pixel is outside.
  const double dx = (x + 0.5 - (rect.left + rx)) / rx;
  const double dy = (y + 0.5 - (rect.top + ry)) / ry;
  return dx * dx + dy * dy <= 1.0;
}

// Keeps line arithmetic within 64 bits.
constexpr int kMaxLineCoordinate = 1 << 27;

// Clamping to plus or minus 2^27 keeps 2 * step * minor_delta below 2^57, so DrawSegment's
// products fit in 64 bits.
Point ClampedForLines(Point point) {
  return {std::clamp(point.x, -kMaxLineCoordinate, kMaxLineCoordinate),
          std::clamp(point.y, -kMaxLineCoordinate, kMaxLineCoordinate)};
}

int64_t FloorDiv(int64_t numerator, int64_t denominator) {
  // This rounds toward minus infinity, unlike plain division: -3 over 2 gives quotient -1 with
  // remainder -1, so the result is -2.
  const int64_t quotient = numerator / denominator;
  return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1
                                                                                : quotient;
}

}  // namespace

DeviceContext::DeviceContext(Bitmap& target)
    : target_(target), clip_{0, 0, target.width(), target.height()} {}

void DeviceContext::SetClip(const Rect& clip) {
  // The request is intersected with the bitmap, so every pixel inside the clip is a valid pixel.
  // The clip is kept in device coordinates, without the origin added.
  clip_ = {std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, target_.width()),
           std::min(clip.bottom, target_.height())};
}

Pen DeviceContext::SelectPen(const Pen& pen) {
  return std::exchange(pen_, pen);
}

Brush DeviceContext::SelectBrush(const Brush& brush) {
  return std::exchange(brush_, brush);
}

std::shared_ptr<const Font> DeviceContext::SelectFont(std::shared_ptr<const Font> font) {
  // The new font is swapped in and the old one handed back. The old one may be null, or may be the
  // default that font() created.
  font_.swap(font);
  return font;
}

ColorRef DeviceContext::SetTextColor(ColorRef color) {
  return std::exchange(text_color_, color);
}

ColorRef DeviceContext::SetBkColor(ColorRef color) {
  return std::exchange(background_color_, color);
}

BackgroundMode DeviceContext::SetBkMode(BackgroundMode mode) {
  return std::exchange(background_mode_, mode);
}

const Font& DeviceContext::font() const {
  // Without a selected font, the first use creates Arial at 16 and keeps it. If that fails the
  // call throws, so every text method can throw.
  if (!font_) {
    std::string error;
    font_ = Font::Create(FontSpec{"Arial", 16}, &error);
    if (!font_)
      throw std::runtime_error(error);
  }
  return *font_;
}

void DeviceContext::FillSpan(int y, int x0, int x1, ColorRef color) {
  // A span is the half-open range [x0, x1) in logical coordinates, and the origin is added before
  // clipping.
  y += origin_.y;
  if (y < clip_.top || y >= clip_.bottom)
    return;
  x0 = std::max(x0 + origin_.x, clip_.left);
  x1 = std::min(x1 + origin_.x, clip_.right);
  if (x0 >= x1)
    return;
  if (target_.has_palette()) {
    // The nearest table entry is looked up once per span, not once per pixel.
    const uint32_t index = target_.NearestIndex(color);
    for (int x = x0; x < x1; ++x)
      target_.SetIndex(x, y, index);
    return;
  }
  const int bytes = target_.bits_per_pixel() / 8;
  uint8_t* pixel = target_.Row(y).data() + static_cast<size_t>(x0) * bytes;
  for (int x = x0; x < x1; ++x, pixel += bytes) {
    pixel[0] = BlueOf(color);
    pixel[1] = GreenOf(color);
    pixel[2] = RedOf(color);
    // Direct-colour pixels are written blue, green, red, and 32-bit pixels are made fully opaque.
    if (bytes == 4)
      pixel[3] = 0xFF;
  }
}

void DeviceContext::FillRect(const Rect& rect, ColorRef color) {
  for (int y = rect.top; y < rect.bottom; ++y)
    FillSpan(y, rect.left, rect.right, color);
}

void DeviceContext::FrameRect(const Rect& rect, ColorRef color) {
  if (rect.empty())
    return;
  // This draws the top and bottom rows, then one pixel at each side of the rows between them. A
  // one-row rect gets its single row drawn twice.
  FillSpan(rect.top, rect.left, rect.right, color);
  FillSpan(rect.bottom - 1, rect.left, rect.right, color);
  for (int y = rect.top + 1; y < rect.bottom - 1; ++y) {
    FillSpan(y, rect.left, rect.left + 1, color);
    FillSpan(y, rect.right - 1, rect.right, color);
  }
}

void DeviceContext::Rectangle(const Rect& rect) {
  // A visible pen of width 0 still draws 1 pixel. With a width 2 pen, the brush fills the rect
  // inset by 2, and two nested frames draw the border inside the rect.
  const int edge = pen_.visible ? std::max(1, pen_.width) : 0;
  if (!brush_.hollow) {
    FillRect({rect.left + edge, rect.top + edge, rect.right - edge, rect.bottom - edge},
             brush_.color);
  }
  for (int i = 0; i < edge; ++i) {
    FrameRect({rect.left + i, rect.top + i, rect.right - i, rect.bottom - i}, pen_.color);
  }
}

void DeviceContext::Ellipse(const Rect& rect) {
  const int edge = pen_.visible ? std::max(1, pen_.width) : 0;
  const Rect inner{rect.left + edge, rect.top + edge, rect.right - edge, rect.bottom - edge};
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      if (!InsideEllipse(rect, x, y))
        continue;
      // A pixel inside the outer ellipse but outside the inner one, which is inset by the pen
      // width, is border. The rest is filled unless the brush is hollow, one pixel at a time.
      if (edge > 0 && !InsideEllipse(inner, x, y)) {
        FillSpan(y, x, x + 1, pen_.color);
      } else if (!brush_.hollow) {
        FillSpan(y, x, x + 1, brush_.color);
      }
    }
  }
}

Point DeviceContext::MoveTo(Point point) {
  return std::exchange(position_, point);
}

void DeviceContext::LineTo(Point point) {
  // The segment is drawn up to point but not including it, and point becomes the new position.
  DrawSegment(position_, point);
  position_ = point;
}

void DeviceContext::Polyline(std::span<const Point> points) {
  // Only neighbouring points are joined; the current position is neither used nor changed.
  for (size_t i = 1; i < points.size(); ++i)
    DrawSegment(points[i - 1], points[i]);
}

// Steps along the longer axis and puts each pixel on the nearest row (or column) of the exact
// line, as Bresenham's algorithm does. Only the steps that can reach the clip rectangle are
// visited, so a line from far outside costs no more than its visible part.
void DeviceContext::DrawSegment(Point from, Point to) {
  from = ClampedForLines(from);
  to = ClampedForLines(to);
  if (!pen_.visible || from == to)
    return;
  const int width = std::max(1, pen_.width);
  // A width 3 pen puts a 3 by 3 square one pixel up and left of each line pixel.
  const int before = (width - 1) / 2;  // pen pixels left of and above each line pixel
  // Reach is the clip in logical coordinates, widened by the pen width so that squares centred
  // just outside the clip still touch it.
  const Rect reach{clip_.left - origin_.x - width, clip_.top - origin_.y - width,
                   clip_.right - origin_.x + width, clip_.bottom - origin_.y + width};

  const int64_t dx = int64_t{to.x} - from.x;
  const int64_t dy = int64_t{to.y} - from.y;
  const bool x_major = std::abs(dx) >= std::abs(dy);
  const int64_t major_length = std::abs(x_major ? dx : dy);
  const int64_t minor_delta = x_major ? dy : dx;
  const int64_t major_step = (x_major ? dx : dy) > 0 ? 1 : -1;
  const int64_t major_from = x_major ? from.x : from.y;
  const int64_t minor_from = x_major ? from.y : from.x;
  const int64_t low = x_major ? reach.left : reach.top;
  const int64_t high = x_major ? reach.right - 1 : reach.bottom - 1;
  const int64_t minor_low = x_major ? reach.top : reach.left;
  const int64_t minor_high = x_major ? reach.bottom - 1 : reach.right - 1;

  // Steps 0 .. major_length - 1, narrowed to those whose major coordinate lies in reach.
  int64_t first = 0;
  int64_t last = major_length - 1;
  // The step range is narrowed to major coordinates within reach, so a line from far outside costs
  // only its visible part.
  if (major_step > 0) {
    first = std::max(first, low - major_from);
    last = std::min(last, high - major_from);
  } else {
    first = std::max(first, major_from - high);
    last = std::min(last, major_from - low);
  }
  for (int64_t step = first; step <= last; ++step) {
    const int64_t major = major_from + major_step * step;
    // The minor coordinate is step * minor_delta / major_length rounded to nearest, halves up.
    // From (0, 0) to (4, 1), steps 0 to 3 give rows 0, 0, 1, 1.
    const int64_t minor =
        minor_from + FloorDiv(2 * step * minor_delta + major_length, 2 * major_length);
    // The minor axis is not narrowed in advance, so each step checks it.
    if (minor < minor_low || minor > minor_high)
      continue;
    const int x = static_cast<int>(x_major ? major : minor) - before;
    const int y = static_cast<int>(x_major ? minor : major) - before;
    FillRect({x, y, x + width, y + width}, pen_.color);
  }
}

void DeviceContext::BitBlt(int x, int y, int width, int height, const DeviceContext& source,
                           int source_x, int source_y) {
  // Read first, so that overlapping copies within one bitmap come out right.
  std::vector<ColorRef> block;
  // The whole source block is read first, so an overlapping copy within one bitmap reads its
  // pixels before any are overwritten. Source pixels outside the source bitmap read as 0 here.
  block.reserve(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0));
  const Point from{source_x + source.origin_.x, source_y + source.origin_.y};
  const Point to{x + origin_.x, y + origin_.y};
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      block.push_back(source.target_.GetPixel(from.x + column, from.y + row));
    }
  }
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const Point pixel{to.x + column, to.y + row};
      // A target pixel is written only when its source pixel exists and it lies inside the clip. A
      // palette target takes the nearest entry through SetPixel.
      if (source.target_.Contains(from.x + column, from.y + row) && pixel.x >= clip_.left &&
          pixel.x < clip_.right && pixel.y >= clip_.top && pixel.y < clip_.bottom) {
        target_.SetPixel(pixel.x, pixel.y, block[static_cast<size_t>(row) * width + column]);
      }
    }
  }
}

ColorRef DeviceContext::GetNearestColor(ColorRef color) const {
  // A direct-colour bitmap shows any colour as it is; a palette bitmap shows its nearest table
  // entry.
  if (!target_.has_palette() || target_.palette().empty())
    return color;
  const PaletteEntry& entry = target_.palette()[target_.NearestIndex(color)];
  return Rgb(entry.red, entry.green, entry.blue);
}

Size DeviceContext::GetTextExtent(std::string_view text) const {
  return {font().TextWidth(text), font().metrics().height};
}

void DeviceContext::DrawLine(int x, int top, int width, std::string_view text, bool expand_tabs) {
  if (background_mode_ == BackgroundMode::kOpaque) {
    // An opaque background fills the line's given width and one font height before the glyphs are
    // drawn over it.
    FillRect({x, top, x + width, top + font().metrics().height}, background_color_);
  }
  // Each piece that ForEachSegment yields is drawn at its offset from x, moved by the origin and
  // clipped to clip_.
  ForEachSegment(font(), text, expand_tabs, [&](int offset, std::string_view segment) {
    font().Draw(target_, origin_.x + x + offset, origin_.y + top, segment, text_color_, clip_);
  });
}

void DeviceContext::TextOut(int x, int y, std::string_view text) {
  DrawLine(x, y, font().TextWidth(text), text, false);
}

int DeviceContext::DrawText(std::string_view text, Rect* rect, unsigned format) {
  if (rect == nullptr)
    return 0;
  const TextLayout layout = LayOutText(font(), text, *rect, format);
  // With kDtCalcRect nothing is drawn: rect is resized to the laid-out width and height, and that
  // height is returned.
  if ((format & kDtCalcRect) != 0) {
    rect->right = rect->left + layout.width;
    rect->bottom = rect->top + layout.height;
    return layout.height;
  }
  const bool expand_tabs = (format & kDtExpandTabs) != 0;
  // The underline runs one pixel below the ascent, measured from the line's top.
  const int underline_y = font().metrics().ascent + 1;
  for (const LaidOutLine& line : layout.lines) {
    DrawLine(line.x, line.top, line.width, line.text, expand_tabs);
    // underline_start is a byte index into the line and is negative when there is no underline.
    // The underline covers just that one character.
    if (line.underline_start >= 0) {
      const std::string_view before(line.text.data(), static_cast<size_t>(line.underline_start));
      const int start = line.x + LineWidth(font(), before, expand_tabs);
      const int width = font().TextWidth(line.text.substr(line.underline_start, 1));
      FillSpan(line.top + underline_y, start, start + width, text_color_);
    }
  }
  return layout.height;
}

}  // namespace platform::gfx
