/*
 * Stamps a text into an image's top-left corner with a 16-unit Arial font, using DrawOnImageFile.
 */
#include "skyplate/terraserver/image_label.h"

#include "skyplate/terraserver/image_drawing.h"
#include "skyplate/terraserver/label_style.h"

namespace skyplate {

void StampImageLabel(std::string_view path, std::string_view label) {
  DrawOnImageFile(path, 16, [label](platform::gfx::DeviceContext& dc) {
    const platform::gfx::Size text = dc.GetTextExtent(label);
    // The box runs from 7 to the text size plus 13, so text drawn from 10 has a 3-unit margin. For
    // example, text 100 by 18 gives the corners (7,7) and (113,31).
    const platform::gfx::Rect box{7, 7, text.cx + 13, text.cy + 13};
    dc.FillRect(box, kLabelFill);
    dc.FrameRect(box, kLabelInk);
    platform::gfx::Rect text_rect{10, 10, text.cx + 10, text.cy + 10};
    dc.DrawText(label, &text_rect, kLabelTextFormat);
  });
}

}  // namespace skyplate
