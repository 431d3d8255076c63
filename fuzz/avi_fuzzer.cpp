// Feeds arbitrary bytes to the animation clip reader: a clip within the caps, whose frames all
// have the clip's size, or a reason.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/ui/avi_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto clip = platform::ui::ReadAviClip(std::span(data, size), &error);
  if (clip.has_value() == !error.empty())
    std::abort();
  if (!clip)
    return 0;
  if (clip->frames.size() > platform::ui::kMaxAviFrames)
    std::abort();
  for (const auto& frame : clip->frames) {
    if (frame.width() != clip->width || frame.height() != clip->height)
      std::abort();
  }
  return 0;
}
