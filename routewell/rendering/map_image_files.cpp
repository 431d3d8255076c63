#include "routewell/rendering/map_image_files.h"

#include "platform/gfx/device_context.h"
#include "platform/gfx/image.h"
#include "platform/ui/error_report.h"
#include "routewell/routewell_app.h"

namespace routewell {
namespace {

using platform::gfx::ColorRef;

// Loads a picture, telling the user when it cannot be loaded; false then.
bool LoadMap(platform::gfx::CImage& image, std::string_view path) {
  if (image.Load(path))
    return true;
  platform::AppMessageBox(TheRoutewellApp(), 0, "Unable to load map");
  return false;
}

void WhitenPaletteEntries(platform::gfx::Bitmap& picture, ColorRef color) {
  if (!picture.has_palette())
    return;
  // The picture may hold the colour only approximately: the entry the picture would show for it
  // is the one that goes, together with every other entry of exactly that colour.
  const ColorRef shown = platform::gfx::DeviceContext(picture).GetNearestColor(color);
  const platform::gfx::PaletteEntry target{
      platform::gfx::RedOf(shown), platform::gfx::GreenOf(shown), platform::gfx::BlueOf(shown)};
  for (platform::gfx::PaletteEntry& entry : picture.palette()) {
    if (entry == target)
      entry = {255, 255, 255};
  }
}

}  // namespace

void WhitenMapColor(std::string_view path, ColorRef color) {
  platform::gfx::CImage image;
  if (!LoadMap(image, path))
    return;
  WhitenPaletteEntries(image.bitmap(), color);
  image.Save(path);
}

void ConvertMapImage(std::string_view source, std::string_view target) {
  platform::gfx::CImage image;
  if (LoadMap(image, source))
    image.Save(target);
}

}  // namespace routewell
