// Image post-processing exports: format conversion and address markers.
#include <exception>

#include "common/c_text.h"
#include "platform/gfx/image.h"
#include "platform/gfx/startup.h"
#include "skyplate.h"
#include "skyplate/terraserver/address_marker.h"

using common::TextOrEmpty;

extern "C" {

void AL_ConvertImage(const char* source, const char* target) {
  try {
    const platform::gfx::ScopedGraphicsStartup graphics;
    platform::gfx::CImage image;
    if (image.Load(TextOrEmpty(source)))
      image.Save(TextOrEmpty(target));
  } catch (const std::exception&) {
    // Failures leave the target unwritten; the export has no result to report them in.
  }
}

void AL_AddAddressToMapImage(int32_t x, int32_t y, const char* path, const char* text) {
  try {
    skyplate::AddAddressToMapImage(x, y, TextOrEmpty(path), TextOrEmpty(text));
  } catch (const std::exception&) {
    // The file stays as it was.
  }
}

}  // extern "C"
