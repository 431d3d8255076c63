/*
 * Maps platform paths (drive letters, either separator) onto native ones for the Linux backend.
 * Drives reads the table under the prefix on each call, ToNativePath resolves a letter through
 * FindDrive and that table, and FullPathName qualifies a path purely as text, asking the file
 * system only for the current directory.
 */
#include "platform/base/paths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/prefix.h"

namespace platform {
namespace {

std::optional<DriveType> ParseDriveType(const std::string& word) {
  if (word == "fixed")
    return DriveType::kFixed;
  if (word == "cdrom")
    return DriveType::kCdRom;
  return std::nullopt;
}

std::string WithSlashes(std::string_view path) {
  std::string result(path);
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

bool IsDriveLetter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::vector<Drive> Drives() {
  const std::string prefix = PrefixDirectory();
  std::ifstream table(prefix + "/drives");
  if (!table) {
    // Without a table file there are two fixed drives, and Z: maps to an empty directory, so
    // "Z:\etc" becomes "/etc".
    return {Drive{'C', DriveType::kFixed, prefix + "/drive_c"}, Drive{'Z', DriveType::kFixed, ""}};
  }
  std::vector<Drive> drives;
  std::string line;
  while (std::getline(table, line)) {
    if (const auto hash = line.find('#'); hash != std::string::npos)
      line.erase(hash);
    std::istringstream fields(line);
    std::string letter, type, directory;
    if (!(fields >> letter >> type))
      continue;
    std::getline(fields >> std::ws, directory);
    // Trailing slashes and spaces go, so "/mnt/cd/ " becomes "/mnt/cd" and a directory of "/"
    // becomes empty, which keeps directory + "/rest" from doubling the slash.
    while (!directory.empty() && (directory.back() == '/' ||
                                  std::isspace(static_cast<unsigned char>(directory.back())))) {
      directory.pop_back();
    }
    const auto drive_type = ParseDriveType(type);
    // Entries whose letter field is longer than two characters or does not start with a letter, or
    // whose type is unknown, are dropped silently.
    if (letter.size() > 2 || letter.empty() || !IsDriveLetter(letter[0]) || !drive_type)
      continue;
    drives.push_back(Drive{static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0]))),
                           *drive_type, directory});
  }
  return drives;
}

std::optional<std::string> ToNativePath(std::string_view path) {
  if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':') {
    const auto drive = FindDrive(path[0]);
    if (!drive)
      return std::nullopt;
    std::string rest = WithSlashes(path.substr(2));
    // The rest always starts with '/', so "C:foo" and "C:\foo" both give directory + "/foo", and a
    // bare "C:" gives directory + "/".
    if (rest.empty() || rest.front() != '/')
      rest.insert(rest.begin(), '/');
    return drive->directory + rest;
  }
  if (!path.empty() && path.front() == '/')
    return std::string(path);
  return WithSlashes(path);
}

std::optional<std::string> FullPathName(std::string_view path) {
  if (path.empty())
    return std::nullopt;
  std::string root;
  char separator = '/';
  std::string rest;
  if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':') {
    root = std::string(path.substr(0, 2)) + "\\";
    separator = '\\';
    rest = std::string(path.substr(2));
  } else if (path.front() == '/' || path.front() == '\\') {
    root = "/";
    rest = std::string(path);
  } else {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error)
      return std::nullopt;
    root = "/";
    rest = current.string() + "/" + std::string(path);
  }
  std::vector<std::string> segments;
  std::string segment;
  // The extra pass at i == size ends the last segment; ".." drops the previous segment but never
  // goes past the root, and empty or "." segments vanish, so "/a//b/../c" yields "/a/c".
  for (size_t i = 0; i <= rest.size(); ++i) {
    if (i < rest.size() && rest[i] != '/' && rest[i] != '\\') {
      segment += rest[i];
      continue;
    }
    if (segment == "..") {
      if (!segments.empty())
        segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    segment.clear();
  }
  std::string qualified = root;
  for (size_t i = 0; i < segments.size(); ++i) {
    if (i > 0)
      qualified += separator;
    qualified += segments[i];
  }
  if (qualified.size() > kMaxQualifiedPath)
    return std::nullopt;
  return qualified;
}

std::string WindowsDirectory() {
  return "C:\\WINDOWS";
}

}  // namespace platform
