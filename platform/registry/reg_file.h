// The REGEDIT4 text format: the registry editor's import files and the platform's hive files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/key_node.h"

namespace platform::registry {

enum class RegOperationKind { kCreateKey, kDeleteKey, kSetValue, kDeleteValue };

// One line's effect: "[KEY]", "[-KEY]", "name"=data or "name"=-.
struct RegOperation {
  RegOperationKind kind = RegOperationKind::kCreateKey;
  std::string hive;               // full root name: "HKEY_CURRENT_USER"
  std::vector<std::string> path;  // key names below the root
  std::string value_name;         // "" for the default value "@"
  uint32_t type = 0;
  std::vector<uint8_t> data;
};

struct RegFileContent {
  std::vector<RegOperation> operations;
  std::string error;  // empty when the whole text parsed
  int error_line = 0;
  bool ok() const { return error.empty(); }
};

// Parses a REGEDIT4 text. Stops at the first malformed line and says which and why.
RegFileContent ParseRegFile(std::string_view text);

// "HKEY_CURRENT_USER" for "HKCU" or any case of the full name; nothing for an unknown root.
std::optional<std::string> CanonicalHiveName(std::string_view root);

// The REGEDIT4 text (with its header) of a key and everything below it. 'key_path' is the
// key's full name ("HKEY_CURRENT_USER\Software"). Values that a quoted string cannot carry
// byte for byte are written in hex.
std::string FormatRegFile(const std::string& key_path, const KeyNode& key);

// Applies one operation to a hive's root key.
void ApplyOperation(KeyNode& root, const RegOperation& operation);

}  // namespace platform::registry
