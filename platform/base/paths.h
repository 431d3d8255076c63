// Paths as the libraries form them: both separators, drive letters mapped through the drive
// table kept in the prefix, native paths passed through unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class DriveType { kFixed, kCdRom };

struct Drive {
  char letter;  // upper case, 'A' to 'Z'
  DriveType type;
  std::string directory;  // native directory the drive's root maps to, no trailing separator
};

// The drive table. On Windows: the system's drives, a path passes to the system unchanged, and
// what follows about the table and the mapping is the Linux backend's. On Linux: read from
// "<prefix>/drives" on every call so that a changed table (a CD put in, say) takes effect at once. Each line: letter, type ("fixed" or "cdrom"), directory;
// '#' starts a comment. Without the file: C: is "<prefix>/drive_c" and Z: is "/", both fixed.
std::vector<Drive> Drives();

// The drive of a letter (either case), or nothing when the table has no such drive.
std::optional<Drive> FindDrive(char letter);

// The Windows directory of the original (GetWindowsDirectory): "C:\WINDOWS", that is
// "<prefix>/drive_c/WINDOWS" with the default drive table. Nothing is kept there by the
// platform; a host or test puts files there that the libraries look for (winhlp32.exe).
std::string WindowsDirectory();

// Maps a platform path to a native one:
//  - "X:" followed by anything: the drive's directory plus the rest, backslashes turned into
//    slashes; nothing when the drive is not in the table;
//  - a path starting with '/': native, unchanged;
//  - anything else (a relative path): backslashes turned into slashes.
std::optional<std::string> ToNativePath(std::string_view path);

// The longest qualified path the libraries accept, without the terminating zero.
inline constexpr size_t kMaxQualifiedPath = 259;

// Qualifies a path the way a file name typed by a user is qualified: a relative path is taken
// against the process's current directory, "." and ".." segments are resolved (never above the
// root) and repeated separators folded. A drive path keeps its letter and gets backslashes
// ("c:dir" counts from the drive's root); any other path comes out native with slashes. Nothing
// when the path is empty, the current directory is unknown or the result is longer than
// kMaxQualifiedPath.
std::optional<std::string> FullPathName(std::string_view path);

// The folder part of a path: everything before its last separator, keeping the separator of a
// root ("/" or "C:\"); empty when the path has no separator.
std::string DirectoryOf(std::string_view path);

}  // namespace platform
