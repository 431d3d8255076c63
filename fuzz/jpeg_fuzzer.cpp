// Feeds arbitrary bytes to the JPEG decoder. JPEG loses detail, so a decoded picture is not
// written again.
#include "fuzz/decoder_fuzzing.h"
#include "platform/gfx/jpeg_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzing::FuzzDecoder(data, size, platform::gfx::DecodeJpeg, std::nullopt);
}
