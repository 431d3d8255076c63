// Taking paths apart as text and finding a drive in the drive table, the same on every
// target.
#include "platform/base/paths.h"

#include <cctype>

namespace platform {

std::string DirectoryOf(std::string_view path) {
  const size_t separator = path.find_last_of("/\\");
  if (separator == std::string_view::npos)
    return "";
  std::string folder(path.substr(0, separator));
  if (folder.empty() || (folder.size() == 2 && folder[1] == ':'))
    folder += path[separator];
  return folder;
}

std::optional<Drive> FindDrive(char letter) {
  const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (const Drive& drive : Drives()) {
    if (drive.letter == wanted)
      return drive;
  }
  return std::nullopt;
}

}  // namespace platform
