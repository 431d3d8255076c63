// Module files with resources, as the original loads them with LoadLibrary to take a resource
// out (a cursor from "winhlp32.exe", say). On this platform such a file holds only resources,
// in a small format of its own:
//
//   PLATFORM-RESOURCES 1\n
//   then, per resource: a line "<TYPE> <number> <size in bytes>\n", then exactly that many
//   bytes, then "\n".
//
// TYPE is a word such as CURSOR or BITMAP; numbers are decimal. The resource bytes are in the
// format the resource's type has in our resource archives (a CURSOR is a BMP picture).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

struct ModuleFileResource {
  std::string type;
  int id = 0;
  std::vector<uint8_t> bytes;
};

// The resources of a module file given by platform path; nothing when the file is missing or
// not in the format above.
std::optional<std::vector<ModuleFileResource>> ReadModuleFile(std::string_view path);

// The bytes of a module file holding the resources, for tools and tests that make one.
std::string EncodeModuleFile(std::span<const ModuleFileResource> resources);

}  // namespace platform::ui
