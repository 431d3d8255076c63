#include "skyplate/terraserver/address_marker.h"

#include <algorithm>
#include <cstdint>

#include "skyplate/terraserver/image_drawing.h"
#include "skyplate/terraserver/label_style.h"

namespace skyplate {

using platform::gfx::Rect;

namespace {

// Coordinates are held within this distance of the image: an image is at most 65535 pixels each
// way, so nothing beyond it can show, and the arithmetic of drawing stays in range.
constexpr int64_t kFarthest = int64_t{1} << 28;

int Held(int64_t coordinate) {
  return static_cast<int>(std::clamp(coordinate, -kFarthest, kFarthest));
}

// A rectangle at an offset from the point, computed wide so that no point or size overflows.
Rect Around(int x, int y, int64_t left, int64_t top, int64_t right, int64_t bottom) {
  return {Held(x + left), Held(y + top), Held(x + right), Held(y + bottom)};
}

}  // namespace

AddressMarkerLayout LayOutAddressMarker(int x, int y, platform::gfx::Size text) {
  const int64_t cx = text.cx;
  const int64_t cy = text.cy;
  return {Around(x, y, -4, -4, 4, 4), Around(x, y, 3, 3, cx + 9, cy + 9),
          Around(x, y, 6, 6, cx + 6, cy + 6)};
}

void AddAddressToMapImage(int x, int y, std::string_view path, std::string_view text) {
  DrawOnImageFile(path, 14, [=](platform::gfx::DeviceContext& dc) {
    const AddressMarkerLayout layout = LayOutAddressMarker(x, y, dc.GetTextExtent(text));
    dc.SelectBrush({false, kLabelFill});
    dc.SelectPen({true, 1, kLabelInk});
    dc.Ellipse(layout.marker);
    dc.FillRect(layout.box, kLabelFill);
    dc.FrameRect(layout.box, kLabelInk);
    Rect text_rect = layout.text;
    dc.DrawText(text, &text_rect, kLabelTextFormat);
  });
}

}  // namespace skyplate
