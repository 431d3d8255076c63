// Feeds arbitrary bytes to the BMP decoder; a decoded picture is then written again as BMP and read
// back.
#include "fuzz/decoder_fuzzing.h"
#include "platform/gfx/bmp_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzing::FuzzDecoder(data, size, platform::gfx::DecodeBmp,
                              platform::gfx::ImageFormat::kBmp);
}
