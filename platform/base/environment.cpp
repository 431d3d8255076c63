/*
 * Gives every environment read and write one shared mutex, and picks the temporary folder from
 * TEMP, then TMP, then /tmp/.
 */
#include "platform/base/environment.h"

#include <cstdlib>
#include <mutex>

#include "platform/base/paths.h"

namespace platform {
namespace {

// getenv and setenv are not safe against each other; every access of ours goes through here.
std::mutex& EnvironmentMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

std::optional<std::string> GetEnvironmentValue(std::string_view name) {
  const std::string key(name);
  std::lock_guard lock(EnvironmentMutex());
  const char* value = std::getenv(key.c_str());
  if (value == nullptr)
    return std::nullopt;
  // The value is copied while the lock is held, because a later setenv or unsetenv may change or
  // free the memory that getenv returned.
  return std::string(value);
}

void SetEnvironmentValue(std::string_view name, const std::optional<std::string>& value) {
  const std::string key(name);
  std::lock_guard lock(EnvironmentMutex());
  if (value) {
    setenv(key.c_str(), value->c_str(), 1);
  } else {
    unsetenv(key.c_str());
  }
}

std::string TemporaryDirectory() {
  for (const char* name : {"TEMP", "TMP"}) {
    const auto value = GetEnvironmentValue(name);
    if (!value || value->empty())
      continue;
    // A value that ToNativePath cannot map is kept as it stands. The empty check above leaves
    // back() a character to read.
    std::string directory = ToNativePath(*value).value_or(*value);
    if (directory.back() != '/')
      directory += '/';
    return directory;
  }
  return "/tmp/";
}

}  // namespace platform
