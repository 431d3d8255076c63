#include "skyplate/terraserver/image_label.h"

#include "platform/gfx/device_context.h"
#include "platform/gfx/image.h"
#include "platform/gfx/startup.h"
#include "skyplate/terraserver/label_style.h"

namespace skyplate {

void StampImageLabel(std::string_view path, std::string_view label) {
  using namespace platform::gfx;
  const ScopedGraphicsStartup graphics;
  CImage image;
  if (!image.Load(path))
    return;
  const auto font = Font::Create({"Arial", 16, 400}, nullptr);
  if (!font)
    return;
  DeviceContext dc(image.bitmap());
  dc.SelectFont(font);
  const Size text = dc.GetTextExtent(label);
  const Rect box{7, 7, text.cx + 13, text.cy + 13};
  dc.FillRect(box, kLabelFill);
  dc.FrameRect(box, kLabelInk);
  dc.SetBkColor(kLabelFill);
  dc.SetTextColor(kLabelInk);
  Rect text_rect{10, 10, text.cx + 10, text.cy + 10};
  dc.DrawText(label, &text_rect, kLabelTextFormat);
  image.Save(path);
}

}  // namespace skyplate
