// An encryption library that fails by throwing, as a faulty outside library may. Skyplate loads
// it by the file name it asks for, "alencryption.dll", from beside itself.
#include <cstdint>
#include <stdexcept>

extern "C" __attribute__((visibility("default"))) int32_t ALE_EncryptBytes(const uint8_t*, uint8_t*,
                                                                           uint16_t*) {
  throw std::runtime_error("the encryption library failed");
}
