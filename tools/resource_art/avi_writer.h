// Writes animation clips in the form the animation control plays: a RIFF AVI file with one
// stream of uncompressed 24-bit frames.
#pragma once

#include <string>

#include "platform/ui/avi_clip.h"

namespace resource_art {

// The AVI file of a clip whose frames all have the clip's size.
std::string WriteAviClip(const platform::ui::AviClip& clip);

}  // namespace resource_art
