// Feeds arbitrary bytes to the TIFF decoder; a decoded picture is then written again as TIFF and
// read back.
#include "fuzz/decoder_fuzzing.h"
#include "platform/gfx/tiff_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzing::FuzzDecoder(data, size, platform::gfx::DecodeTiff,
                              platform::gfx::ImageFormat::kTiff);
}
