/*
 * Loads an image file and selects an Arial font and the label colours on a device context over its
 * bitmap. It then hands that context to the caller's draw function and saves the image over the
 * same path.
 */
#include "skyplate/terraserver/image_drawing.h"

#include "platform/gfx/image.h"
#include "platform/gfx/startup.h"
#include "skyplate/terraserver/label_style.h"

namespace skyplate {

void DrawOnImageFile(std::string_view path, int font_cell_height,
                     const std::function<void(platform::gfx::DeviceContext&)>& draw) {
  using namespace platform::gfx;
  // It is declared first, so it is destroyed after the image, font and context.
  const ScopedGraphicsStartup graphics;
  CImage image;
  if (!image.Load(path))
    return;
  const auto font = Font::Create({"Arial", font_cell_height, 400}, nullptr);
  // A failed load or font creation returns before anything is drawn or saved.
  if (!font)
    return;
  DeviceContext dc(image.bitmap());
  dc.SelectFont(font);
  dc.SetBkColor(kLabelFill);
  dc.SetTextColor(kLabelInk);
  draw(dc);
  image.Save(path);
}

}  // namespace skyplate
