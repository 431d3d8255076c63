// Dynamic data exchange: registration of an application with the platform's DDE manager.
// The platform runs no DDE servers, so a client-only instance never receives a transaction.
#pragma once

#include <cstdint>

namespace platform {

using DdeCallback = uintptr_t (*)(unsigned type, unsigned format, uintptr_t conversation,
                                  uintptr_t string1, uintptr_t string2, uintptr_t data,
                                  uintptr_t data1, uintptr_t data2);

inline constexpr uint32_t kDdeClientOnly = 0x00000010;

inline constexpr unsigned kDdeNoError = 0;
inline constexpr unsigned kDdeInvalidParameter = 0x4006;
inline constexpr unsigned kDdeSystemError = 0x400f;

// Registers an application; on success *instance is its non-zero instance number. Fails with
// kDdeSystemError when the platform cannot keep state (its prefix cannot be made).
unsigned DdeInitialize(uint32_t* instance, DdeCallback callback, uint32_t flags);

// Ends a registration; false for an instance that is not registered.
bool DdeUninitialize(uint32_t instance);

}  // namespace platform
