#include "platform/gfx/image_codec.h"

namespace platform::gfx {

std::optional<std::string> ImageSizeProblem(int64_t width, int64_t height) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  if (width <= 0 || height <= 0)
    return "the image claims no pixels (" + size + ")";
  if (width > kMaxDimension || height > kMaxDimension || width * height > kMaxPixels) {
    return "the image claims " + size + " pixels, more than the limit of " +
           std::to_string(kMaxDimension) + " per side and " + std::to_string(kMaxPixels) +
           " in all";
  }
  return std::nullopt;
}

}  // namespace platform::gfx
