// Animation clips as the animation control plays them: a RIFF AVI file with one video stream of
// uncompressed device-independent frames (8 bits with a colour table, 24 or 32 bits).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"

namespace platform::ui {

struct AviClip {
  int width = 0;
  int height = 0;
  uint32_t microseconds_per_frame = 0;
  std::vector<gfx::Bitmap> frames;
};

// Clips claiming more frames than this are refused, whatever their size.
inline constexpr size_t kMaxAviFrames = 10000;

// Reads a clip; nothing, with the reason in 'error', for anything but a well-formed clip of the
// kind above (truncated chunks, sizes beyond the bitmap caps and compressed frames included).
std::optional<AviClip> ReadAviClip(std::span<const uint8_t> bytes, std::string* error);

}  // namespace platform::ui
