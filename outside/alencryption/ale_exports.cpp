// The encryption library's one export, as Skyplate calls it: the plaintext's bytes in, the
// sealed bytes out, both counted in a 16-bit number that the call rewrites.
#include <cstdint>
#include <cstring>
#include <span>

#include "outside/alencryption/ale_cipher.h"

namespace {

// The caller's output buffer holds this many bytes, so the longest plaintext that fits sealed
// is this less the nonce and the tag.
constexpr size_t kOutputBytes = 1024;

}  // namespace

// Seals *count bytes of `plaintext` into `output` and sets *count to the sealed length. A
// payload whose sealed form would not fit in 1024 bytes, a null argument or a failure of the
// random source leaves the output untouched and *count 0. Returns 1 when sealed, else 0.
extern "C" __attribute__((visibility("default"))) int32_t ALE_EncryptBytes(const uint8_t* plaintext,
                                                                           uint8_t* output,
                                                                           uint16_t* count) {
  if (count == nullptr)
    return 0;
  const size_t length = *count;
  *count = 0;
  if (plaintext == nullptr || output == nullptr || length + ale::kSealOverhead > kOutputBytes)
    return 0;
  const auto sealed = ale::Seal(std::span<const uint8_t>(plaintext, length));
  if (!sealed)
    return 0;
  std::memcpy(output, sealed->data(), sealed->size());
  *count = static_cast<uint16_t>(sealed->size());
  return 1;
}
