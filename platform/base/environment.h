// Environment variables and the temporary folder, as the libraries see them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The value of an environment variable, or nothing when it is not set.
std::optional<std::string> GetEnvironmentValue(std::string_view name);

// Sets (or, with nothing, removes) an environment variable of this process.
void SetEnvironmentValue(std::string_view name, const std::optional<std::string>& value);

// The temporary folder with a trailing separator: "TEMP", else "TMP", else the system's default
// (/tmp/ on Linux). On Linux values are mapped as platform paths (drive letters, backslashes).
std::string TemporaryDirectory();

}  // namespace platform
