// Feeds arbitrary bytes to the GIF decoder; a decoded picture is then written again as GIF and read
// back.
#include "fuzz/decoder_fuzzing.h"
#include "platform/gfx/gif_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzing::FuzzDecoder(data, size, platform::gfx::DecodeGif,
                              platform::gfx::ImageFormat::kGif);
}
