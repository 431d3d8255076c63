// Taking paths apart as text, the same on every target.
#include "platform/base/paths.h"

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

}  // namespace platform
