#include "skyplate/terraserver/address_marker.h"

#include "skyplate/terraserver/image_drawing.h"
#include "skyplate/terraserver/label_style.h"

namespace skyplate {

using platform::gfx::Rect;

AddressMarkerLayout LayOutAddressMarker(int x, int y, platform::gfx::Size text) {
  return {Rect{x - 4, y - 4, x + 4, y + 4}, Rect{x + 3, y + 3, x + text.cx + 9, y + text.cy + 9},
          Rect{x + 6, y + 6, x + text.cx + 6, y + text.cy + 6}};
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
