// The prefix: the one directory that holds all persistent platform state (registry hives,
// drive table). Named by PLATFORM_PREFIX, else a per-user default.
#pragma once

#include <string>

namespace platform {

// The prefix directory without a trailing separator. PLATFORM_PREFIX when set and not empty,
// otherwise $XDG_DATA_HOME/platform-prefix, else $HOME/.local/share/platform-prefix.
std::string PrefixDirectory();

// Creates the prefix directory (and its parents) when missing. False when it cannot be made or
// is not a directory: the platform is then unusable for anything persistent.
bool EnsurePrefixDirectory();

}  // namespace platform
