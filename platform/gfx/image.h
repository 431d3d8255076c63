// The image class: an image file loaded into a bitmap, drawn on, and saved again, in the manner
// of the class library's image class. Its first use opens a lasting graphics start-up (see
// startup.h), which somebody must shut down before the library goes away.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/bitmap.h"

namespace platform::gfx {

class CImage {
 public:
  // Loads an image file by its content; false when it cannot be loaded (error() says why).
  bool Load(std::string_view path);
  // Saves in the format of the path's extension; false when no encoder lists the extension or
  // the file cannot be written. The target is replaced whole or not at all.
  bool Save(std::string_view path);

  bool IsNull() const { return !bitmap_.has_value(); }
  Bitmap& bitmap() { return *bitmap_; }
  const std::string& error() const { return error_; }

 private:
  std::optional<Bitmap> bitmap_;
  std::string error_;
};

}  // namespace platform::gfx
