// Environment variables and the temporary folder on Windows: the process environment block.
#include "platform/base/environment.h"

#include "platform/base/win32/windows_api.h"

namespace platform {

std::optional<std::string> GetEnvironmentValue(std::string_view name) {
  const std::string key(name);
  std::string value(256, '\0');
  for (;;) {
    // A zero return is ambiguous, so the error code is cleared first: zero with
    // ERROR_ENVVAR_NOT_FOUND means unset and gives nothing, while zero otherwise gives an empty
    // string.
    SetLastError(ERROR_SUCCESS);
    const DWORD length =
        GetEnvironmentVariableA(key.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND)
        return std::nullopt;
      return std::string();
    }
    // A length below the buffer size means the value fit; otherwise the buffer is grown to the
    // size asked for and the call repeated.
    if (length < value.size()) {
      value.resize(length);
      return value;
    }
    value.resize(length);  // the length asked for includes the terminating zero
  }
}

void SetEnvironmentValue(std::string_view name, const std::optional<std::string>& value) {
  const std::string key(name);
  // A null value removes the variable.
  SetEnvironmentVariableA(key.c_str(), value ? value->c_str() : nullptr);
}

std::string TemporaryDirectory() {
  for (const char* name : {"TEMP", "TMP"}) {
    const auto value = GetEnvironmentValue(name);
    if (!value || value->empty())
      continue;
    std::string directory = *value;
    // A separator is appended so callers can add a file name directly: "C:\Temp" becomes
    // "C:\Temp\".
    if (directory.back() != '\\' && directory.back() != '/')
      directory += '\\';
    return directory;
  }
  char buffer[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathA(sizeof buffer, buffer);
  // A failed or overlong result falls back to the current directory, ".\".
  return length > 0 && length < sizeof buffer ? std::string(buffer, length) : std::string(".\\");
}

}  // namespace platform
