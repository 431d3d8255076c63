// The small host helpers that both libraries export under their own prefixes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace common {

// Size of a library's environment value buffer, terminating zero included.
inline constexpr size_t kEnvironmentBufferSize = 4096;

// Copies the value of an environment variable (empty when unset; cut to fit when longer than
// the buffer) into this library's buffer and returns it. The next call overwrites it.
const char* EnvironmentValueIntoBuffer(const char* name);

// Copies a file, replacing an existing target: 1 on success, 0 on failure.
int32_t CopyFileReplacing(const char* existing, const char* target);

}  // namespace common
