// Values as the host passes them to the exports: a 16-bit integer travels in a 32-bit slot, of
// which only the low half counts.
#pragma once

#include <cstdint>

namespace routewell {

inline int16_t LowHalf(int32_t value) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFF));
}

}  // namespace routewell
