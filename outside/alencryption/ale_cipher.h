// The cipher of the encryption library and the premium service: AES-256-GCM under one key that
// both carry, so the service can read what the library sealed. A sealed payload is a fresh
// 12-byte nonce, the ciphertext (as long as the plaintext) and the 16-byte tag.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ale {

inline constexpr size_t kNonceBytes = 12;
inline constexpr size_t kTagBytes = 16;
inline constexpr size_t kSealOverhead = kNonceBytes + kTagBytes;

// Seals the plaintext; nothing only when the system cannot make a random nonce.
std::optional<std::vector<uint8_t>> Seal(std::span<const uint8_t> plaintext);

// The plaintext of a sealed payload; nothing when it is too short or was not sealed under the
// shared key or has been changed since.
std::optional<std::vector<uint8_t>> Open(std::span<const uint8_t> sealed);

}  // namespace ale
