/*
 * Builds the grey colour table and the size check that decoders use before they allocate pixel
 * memory.
 */
#include "platform/gfx/image_codec.h"

namespace platform::gfx {

std::vector<PaletteEntry> GreyRamp(size_t entries) {
  std::vector<PaletteEntry> ramp(entries);
  for (size_t i = 0; i < entries; ++i) {
    // Integer division spreads the levels evenly: for 4 entries, i*255/3 gives 0, 85, 170, 255, so
    // the first entry is black and the last is white.
    const auto level = static_cast<uint8_t>(i * 255 / (entries - 1));
    ramp[i] = {level, level, level};
  }
  return ramp;
}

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
