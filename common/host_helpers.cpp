#include "common/host_helpers.h"

#include <cstring>

#include "common/c_text.h"
#include "platform/base/environment.h"
#include "platform/base/files.h"

namespace common {

const char* EnvironmentValueIntoBuffer(const char* name) {
  // One buffer per library, as the host expects: the pointer stays valid until the next call.
  static char buffer[kEnvironmentBufferSize];
  const std::string value = platform::GetEnvironmentValue(TextOrEmpty(name)).value_or("");
  const std::string_view fitting = FitToBuffer(value, kEnvironmentBufferSize);
  std::memcpy(buffer, fitting.data(), fitting.size());
  buffer[fitting.size()] = '\0';
  return buffer;
}

int32_t CopyFileReplacing(const char* existing, const char* target) {
  return platform::CopyFile(TextOrEmpty(existing), TextOrEmpty(target), false) ? 1 : 0;
}

}  // namespace common
