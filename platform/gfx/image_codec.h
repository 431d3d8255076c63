// What the image decoders share: the result of decoding, and the size check that every decoder
// makes on the size a file claims before it allocates any pixel memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"

namespace platform::gfx {

// Either a bitmap, or no bitmap and a reason in words.
struct ImageLoadResult {
  std::optional<Bitmap> bitmap;
  std::string error;
};

inline ImageLoadResult LoadFailure(std::string error) {
  return {std::nullopt, std::move(error)};
}

// Greys from black to white in `entries` even steps (at least 2), as grey pictures carry them
// in a colour table.
std::vector<PaletteEntry> GreyRamp(size_t entries);

// Why an image of the claimed size cannot be loaded (empty, or beyond kMaxDimension or
// kMaxPixels); nothing when the size is acceptable.
std::optional<std::string> ImageSizeProblem(int64_t width, int64_t height);

}  // namespace platform::gfx
