#include "routewell/rendering/screen_callout.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/font.h"
#include "platform/gfx/text_layout.h"
#include "platform/ui/client_dc.h"
#include "platform/ui/window_geometry.h"

namespace routewell {
namespace {

using platform::gfx::Bitmap;
using platform::gfx::ColorRef;
using platform::gfx::DeviceContext;
using platform::gfx::Point;
using platform::gfx::Rect;
using platform::gfx::Size;

constexpr ColorRef kBoxColor = platform::gfx::Rgb(255, 254, 231);
constexpr ColorRef kInkColor = platform::gfx::Rgb(0, 0, 0);
constexpr int kDotRadius = 4;
constexpr int kTextOffset = 6;   // from the (shifted) point to the text's top-left corner
constexpr int kBoxPadding = 3;   // between the text and the box's frame
constexpr int kSavedExtra = 30;  // the saved area is this much wider and taller than the text
// Room the box needs beyond the text below and beside the point.
constexpr int kRoomBelow = 10;
constexpr int kRoomBeside = 16;
// Text extents are held here, which keeps the arithmetic in range (a window is at most 32000
// pixels each way).
constexpr int64_t kMaxExtent = int64_t{1} << 26;
// Points far outside any window are held here, which keeps the arithmetic in range; nothing of
// the call-out would be visible there anyway.
constexpr int kMaxCoordinate = 1 << 24;

// What the last call-out covered, in the window it was drawn in.
struct SavedCallout {
  PLATFORM_HWND window = 0;
  Point origin{-1, -1};  // -1, -1: nothing to put back
  // Kept after an erase until the next call-out replaces it.
  std::optional<Bitmap> background;
};

SavedCallout& TheSavedCallout() {
  static SavedCallout saved;
  return saved;
}

constexpr unsigned kTextFormat = platform::gfx::kDtWordBreak | platform::gfx::kDtExpandTabs |
                                 platform::gfx::kDtNoClip | platform::gfx::kDtEndEllipsis;

// The widest line and the height of all lines together, lines being split at line feeds (an
// empty text is one empty line), grown where needed to hold the text as it is drawn (tabs
// expanded, a lone carriage return also breaking the line): the text must stay inside the box
// and so inside what erasing puts back.
Size MeasureText(const DeviceContext& dc, std::string_view text) {
  int64_t width = 0;
  int64_t lines = 0;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    width = std::max<int64_t>(width, platform::gfx::LineWidth(dc.font(), line, true));
    ++lines;
    if (end == std::string_view::npos)
      break;
    start = end + 1;
  }
  Size measured{static_cast<int>(std::min(width, kMaxExtent)),
                static_cast<int>(std::min(lines * dc.font().metrics().height, kMaxExtent))};
  const platform::gfx::TextLayout drawn =
      platform::gfx::LayOutText(dc.font(), text, {0, 0, measured.cx, measured.cy}, kTextFormat);
  measured.cx = std::max(measured.cx, static_cast<int>(std::min<int64_t>(drawn.width, kMaxExtent)));
  measured.cy =
      std::max(measured.cy, static_cast<int>(std::min<int64_t>(drawn.height, kMaxExtent)));
  return measured;
}

struct CalloutPlacement {
  Rect dot;
  Rect text;
  Rect box;
  Rect saved;  // the area to save, before it is cut to the client area
};

// Where the parts go for a point, the text's size and the client area's size: below and to the
// right of the point where the box fits, else to the left, or above and to the left when it does
// not fit above the bottom edge.
CalloutPlacement PlaceCallout(Point point, Size text, Size client) {
  int shift_x = 0;
  int shift_y = 0;
  if (text.cy + point.y + kRoomBelow > client.cy) {
    shift_y = text.cy + kRoomBelow;
    shift_x = text.cx + kRoomBeside;
  } else if (text.cx + point.x + kRoomBeside > client.cx) {
    shift_x = text.cx + kRoomBeside;
  }
  CalloutPlacement placement;
  placement.dot = {point.x - kDotRadius, point.y - kDotRadius, point.x + kDotRadius,
                   point.y + kDotRadius};
  const int left = point.x - shift_x + kTextOffset;
  const int top = point.y - shift_y + kTextOffset;
  placement.text = {left, top, left + text.cx, top + text.cy};
  placement.box = {left - kBoxPadding, top - kBoxPadding, left + text.cx + kBoxPadding,
                   top + text.cy + kBoxPadding};
  const Point origin{std::max(point.x - kDotRadius - shift_x, 0),
                     std::max(point.y - kDotRadius - shift_y, 0)};
  placement.saved = {origin.x, origin.y, origin.x + text.cx + kSavedExtra,
                     origin.y + text.cy + kSavedExtra};
  return placement;
}

// A copy of an area of the context's pixels, at the depth of its bitmap; nothing for an empty
// area. Only the part within the client area can be drawn on and so needs saving.
std::optional<Bitmap> CopyArea(const DeviceContext& dc, const Rect& area) {
  if (area.empty())
    return std::nullopt;
  std::optional<Bitmap> copy =
      Bitmap::Create(area.width(), area.height(), dc.bitmap().bits_per_pixel());
  if (!copy)
    return std::nullopt;
  copy->palette() = dc.bitmap().palette();
  DeviceContext(*copy).BitBlt(0, 0, area.width(), area.height(), dc, area.left, area.top);
  return copy;
}

void DrawCallout(DeviceContext& dc, const CalloutPlacement& placement, std::string_view text) {
  const platform::gfx::Pen pen = dc.SelectPen({true, 1, kInkColor});
  const platform::gfx::Brush brush = dc.SelectBrush({false, kBoxColor});
  dc.Ellipse(placement.dot);
  dc.Rectangle(placement.box);
  const ColorRef background = dc.SetBkColor(kBoxColor);
  const ColorRef ink = dc.SetTextColor(kInkColor);
  Rect text_rect = placement.text;
  dc.DrawText(text, &text_rect, kTextFormat);
  dc.SetTextColor(ink);
  dc.SetBkColor(background);
  dc.SelectBrush(brush);
  dc.SelectPen(pen);
}

std::shared_ptr<const platform::gfx::Font> CalloutFont() {
  std::string error;
  return platform::gfx::Font::Create({"Arial", 14, 400}, &error);
}

}  // namespace

void DrawScreenCallout(PLATFORM_HWND window, int x, int y, std::string_view text) {
  Rect client;
  if (!platform::ui::GetClientRect(window, &client))
    return;
  const platform::ui::ClientDc window_dc(window);
  DeviceContext* const dc = window_dc.get();
  if (dc == nullptr)
    return;
  EraseScreenCallout();

  SavedCallout& saved = TheSavedCallout();
  saved.window = window;
  // Without the face the context's own font serves.
  const std::shared_ptr<const platform::gfx::Font> font = CalloutFont();
  const std::shared_ptr<const platform::gfx::Font> previous_font =
      font ? dc->SelectFont(font) : nullptr;
  const Point point{std::clamp(x, -kMaxCoordinate, kMaxCoordinate),
                    std::clamp(y, -kMaxCoordinate, kMaxCoordinate)};
  const CalloutPlacement placement =
      PlaceCallout(point, MeasureText(*dc, text), {client.width(), client.height()});
  const Rect area{placement.saved.left, placement.saved.top,
                  std::min(placement.saved.right, client.right),
                  std::min(placement.saved.bottom, client.bottom)};
  saved.origin = {area.left, area.top};
  saved.background = CopyArea(*dc, area);
  DrawCallout(*dc, placement, text);
  if (font)
    dc->SelectFont(previous_font);
}

void EraseScreenCallout() {
  SavedCallout& saved = TheSavedCallout();
  if (saved.window == 0)
    return;
  if (saved.origin.x >= 0 && saved.origin.y >= 0 && saved.background) {
    const platform::ui::ClientDc window_dc(saved.window);
    if (DeviceContext* const dc = window_dc.get()) {
      const DeviceContext source(*saved.background);
      dc->BitBlt(saved.origin.x, saved.origin.y, saved.background->width(),
                 saved.background->height(), source, 0, 0);
    }
  }
  saved.origin = {-1, -1};
  saved.window = 0;
}

}  // namespace routewell
