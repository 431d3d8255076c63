// Paths on Windows: drive letters and separators are the system's own, so paths pass unchanged
// and the drive table is the system's list of drives.
#include "platform/base/paths.h"

#include "platform/base/win32/windows_api.h"

namespace platform {

std::vector<Drive> Drives() {
  std::vector<Drive> drives;
  const DWORD present = GetLogicalDrives();
  for (int index = 0; index < 26; ++index) {
    if ((present & (1u << index)) == 0)
      continue;
    const char letter = static_cast<char>('A' + index);
    const std::string root = std::string(1, letter) + ":\\";
    const DriveType type =
        GetDriveTypeA(root.c_str()) == DRIVE_CDROM ? DriveType::kCdRom : DriveType::kFixed;
    drives.push_back(Drive{letter, type, std::string(1, letter) + ":"});
  }
  return drives;
}

std::string WindowsDirectory() {
  char buffer[MAX_PATH + 1] = {};
  const UINT length = GetWindowsDirectoryA(buffer, sizeof buffer);
  return length > 0 && length < sizeof buffer ? std::string(buffer, length) : "C:\\WINDOWS";
}

std::optional<std::string> ToNativePath(std::string_view path) {
  return std::string(path);
}

std::optional<std::string> FullPathName(std::string_view path) {
  if (path.empty())
    return std::nullopt;
  const std::string name(path);
  char buffer[kMaxQualifiedPath + 1] = {};
  const DWORD length = GetFullPathNameA(name.c_str(), sizeof buffer, buffer, nullptr);
  if (length == 0 || length > kMaxQualifiedPath)
    return std::nullopt;
  return std::string(buffer, length);
}

}  // namespace platform
