/*
 * Loads and saves CImage through the image file functions, running the graphics start-up before
 * each, and keeps the resulting bitmap and error text in the object.
 */
#include "platform/gfx/image.h"

#include "platform/gfx/image_file.h"
#include "platform/gfx/startup.h"

namespace platform::gfx {

bool CImage::Load(std::string_view path) {
  EnsureImageClassStartup();
  ImageLoadResult loaded = LoadImageFile(path);
  bitmap_ = std::move(loaded.bitmap);
  error_ = std::move(loaded.error);
  return bitmap_.has_value();
}

bool CImage::Save(std::string_view path) {
  EnsureImageClassStartup();
  if (!bitmap_) {
    error_ = "no image to save";
    return false;
  }
  return SaveImageFile(*bitmap_, path, &error_);
}

}  // namespace platform::gfx
