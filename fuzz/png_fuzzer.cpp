// Feeds arbitrary bytes to the PNG decoder; a decoded picture is then written again as PNG and
// read back. Chunk checksums are set right first: otherwise nearly every mutation would stop
// at the first checksum and the fuzzer would never reach the pixel data.
#include <zlib.h>

#include <string>

#include "fuzz/decoder_fuzzing.h"
#include "platform/gfx/png_codec.h"

namespace {

uint32_t BigEndian(const uint8_t* at) {
  return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3];
}

std::string WithChunkChecksumsSetRight(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  auto* out = reinterpret_cast<uint8_t*>(bytes.data());
  size_t at = 8;  // past the signature
  while (at + 12 <= size) {
    const uint32_t length = BigEndian(out + at);
    if (length > size - at - 12)
      break;
    const uLong crc = crc32(0, out + at + 4, static_cast<uInt>(length + 4));
    for (int i = 0; i < 4; ++i)
      out[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    at += 12 + length;
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fixed = WithChunkChecksumsSetRight(data, size);
  return fuzzing::FuzzDecoder(reinterpret_cast<const uint8_t*>(fixed.data()), fixed.size(),
                              platform::gfx::DecodePng, platform::gfx::ImageFormat::kPng);
}
