// The registry editor's file work: importing a REGEDIT4 file and exporting a key to one.
#pragma once

#include <string>
#include <string_view>

namespace platform::registry {

struct RegFileResult {
  bool ok = false;
  std::string message;  // why it failed, for a person to read
};

// Applies a REGEDIT4 file to the registry. The file is parsed whole before anything changes;
// each hive it touches is then changed in one atomic step.
RegFileResult ImportRegFile(std::string_view path);

// The REGEDIT4 text of a key ("HKEY_CURRENT_USER\Software\Quillmark") and everything below it,
// or of a whole hive given by its root name. Fails when the key does not exist.
RegFileResult ExportRegKey(std::string_view key_name, std::string* text);

}  // namespace platform::registry
