// Handles, result codes, value types and access rights of the registry, with the original
// platform's numbers, since callers compare and return them as they are.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform::registry {

using Hkey = uint32_t;
inline constexpr Hkey kClassesRoot = 0x80000000;
inline constexpr Hkey kCurrentUser = 0x80000001;
inline constexpr Hkey kLocalMachine = 0x80000002;

using Status = long;
inline constexpr Status kSuccess = 0;
inline constexpr Status kFileNotFound = 2;
inline constexpr Status kAccessDenied = 5;
inline constexpr Status kInvalidHandle = 6;
inline constexpr Status kWriteFault = 29;
inline constexpr Status kInvalidParameter = 87;
inline constexpr Status kMoreData = 234;
inline constexpr Status kBadDatabase = 1009;  // the hive file is damaged; it is left as it is

inline constexpr uint32_t kNone = 0;
inline constexpr uint32_t kString = 1;
inline constexpr uint32_t kExpandString = 2;
inline constexpr uint32_t kBinary = 3;
inline constexpr uint32_t kDword = 4;
inline constexpr uint32_t kMultiString = 7;
inline constexpr uint32_t kQword = 11;

inline constexpr uint32_t kKeyQueryValue = 0x0001;
inline constexpr uint32_t kKeySetValue = 0x0002;
inline constexpr uint32_t kKeyCreateSubKey = 0x0004;
inline constexpr uint32_t kKeyEnumerateSubKeys = 0x0008;
inline constexpr uint32_t kKeyRead = 0x20019;
inline constexpr uint32_t kKeyWrite = 0x20006;
inline constexpr uint32_t kKeyAllAccess = 0xF003F;

// Names with a line break are refused on every target: a hive file holds one key header or one
// value per line, so such a name could not be read back, and the same call must give the same
// result wherever the libraries run.
inline bool CarriesLineBreak(std::string_view name) {
  return name.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace platform::registry
