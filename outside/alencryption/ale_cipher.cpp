#include "outside/alencryption/ale_cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace ale {
namespace {

// The key the library and the service share. It is built into both on purpose: the stand-in
// only has to show that payloads travel sealed and that the service opens them; keeping the
// key secret from the machine that runs the library is the real product's concern.
constexpr uint8_t kSharedKey[32] = {
    0x41, 0x65, 0x72, 0x6f, 0x6c, 0x69, 0x74, 0x68, 0x50, 0x6c, 0x75, 0x73, 0x9d, 0x2e, 0x57, 0xc1,
    0x08, 0xb3, 0x6a, 0xf4, 0x1c, 0x85, 0xe2, 0x39, 0x70, 0xad, 0x14, 0xcb, 0x5f, 0x96, 0x23, 0xe8,
};

struct ContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

}  // namespace

std::optional<std::vector<uint8_t>> Seal(std::span<const uint8_t> plaintext) {
  std::vector<uint8_t> sealed(kNonceBytes + plaintext.size() + kTagBytes);
  if (RAND_bytes(sealed.data(), static_cast<int>(kNonceBytes)) != 1)
    return std::nullopt;
  const Context context(EVP_CIPHER_CTX_new());
  int written = 0;
  int final_bytes = 0;
  if (!context ||
      EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, kSharedKey, sealed.data()) !=
          1 ||
      EVP_EncryptUpdate(context.get(), sealed.data() + kNonceBytes, &written, plaintext.data(),
                        static_cast<int>(plaintext.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), sealed.data() + kNonceBytes + written, &final_bytes) !=
          1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes),
                          sealed.data() + kNonceBytes + plaintext.size()) != 1)
    return std::nullopt;
  return sealed;
}

std::optional<std::vector<uint8_t>> Open(std::span<const uint8_t> sealed) {
  if (sealed.size() < kSealOverhead)
    return std::nullopt;
  const size_t length = sealed.size() - kSealOverhead;
  std::vector<uint8_t> plaintext(length);
  std::vector<uint8_t> tag(sealed.end() - kTagBytes, sealed.end());
  const Context context(EVP_CIPHER_CTX_new());
  int written = 0;
  int final_bytes = 0;
  if (!context ||
      EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, kSharedKey, sealed.data()) !=
          1 ||
      EVP_DecryptUpdate(context.get(), plaintext.data(), &written, sealed.data() + kNonceBytes,
                        static_cast<int>(length)) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes),
                          tag.data()) != 1 ||
      EVP_DecryptFinal_ex(context.get(), plaintext.data() + written, &final_bytes) != 1)
    return std::nullopt;
  return plaintext;
}

}  // namespace ale
