/*
 * Names the prefix directory from the environment, falling back through two per-user locations to
 * a per-uid directory under /tmp; EnsurePrefixDirectory creates whatever PrefixDirectory names.
 */
#include "platform/base/prefix.h"

#include <unistd.h>

#include <filesystem>

#include "platform/base/environment.h"

namespace platform {

std::string PrefixDirectory() {
  if (auto prefix = GetEnvironmentValue("PLATFORM_PREFIX"); prefix && !prefix->empty()) {
    // Trailing slashes are cut but a lone "/" is kept, so "/data//" gives "/data".
    while (prefix->size() > 1 && prefix->back() == '/')
      prefix->pop_back();
    return *prefix;
  }
  if (auto data_home = GetEnvironmentValue("XDG_DATA_HOME"); data_home && !data_home->empty()) {
    return *data_home + "/platform-prefix";
  }
  if (auto home = GetEnvironmentValue("HOME"); home && !home->empty()) {
    return *home + "/.local/share/platform-prefix";
  }
  return "/tmp/platform-prefix-" + std::to_string(getuid());
}

bool EnsurePrefixDirectory() {
  std::error_code error;
  const std::filesystem::path prefix = PrefixDirectory();
  std::filesystem::create_directories(prefix, error);
  // Creation errors are ignored; only whether a directory exists afterwards decides the result.
  return std::filesystem::is_directory(prefix, error);
}

}  // namespace platform
