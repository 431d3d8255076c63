/*
 * Carries out file work on platform paths by mapping each to a native path and calling POSIX
 * functions; failures come back as false, nothing or an invalid UniqueFd. Copies and atomic writes
 * fill a sibling named with '.partial-' plus the process ID, then put it in place by rename or
 * link, so the target never shows half-written content.
 */
#include "platform/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/base/paths.h"
#include "platform/base/unique_fd.h"

namespace platform {
namespace {

bool SyncDirectoryOf(const std::string& native_path) {
  const std::string directory = std::filesystem::path(native_path).parent_path().string();
  // A bare file name has an empty parent, so the current directory is synced instead. Syncing the
  // directory makes a finished rename last through a crash.
  const UniqueFd fd(open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY));
  return fd.valid() && fsync(fd.get()) == 0;
}

std::string TemporarySibling(const std::string& native_path) {
  // For '/data/a.txt' in process 4242 this gives '/data/a.txt.partial-4242', in the same directory
  // so that the later rename stays on one file system.
  return native_path + ".partial-" + std::to_string(getpid());
}

// Copies the content of one native file into a new sibling of the target, then renames it in.
bool CopyNative(const std::string& from, const std::string& to, bool fail_if_exists) {
  const UniqueFd source(open(from.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat source_stat {};
  // Only regular files are copied; a directory or device fails here before anything is created.
  if (!source.valid() || fstat(source.get(), &source_stat) != 0 || !S_ISREG(source_stat.st_mode)) {
    return false;
  }
  if (fail_if_exists && access(to.c_str(), F_OK) == 0)
    return false;
  const std::string partial = TemporarySibling(to);
  bool copied = false;
  {
    const UniqueFd target(open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                               source_stat.st_mode & 0777));
    if (target.valid()) {
      char buffer[1 << 16];
      copied = true;
      for (;;) {
        const ssize_t got = read(source.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
          continue;
        if (got < 0)
          copied = false;
        // got is 0 at end of file and negative on an error, and copied was already cleared in the
        // error case.
        if (got <= 0)
          break;
        if (!WriteAll(target.get(), buffer, static_cast<size_t>(got))) {
          copied = false;
          break;
        }
      }
    }
  }
  // link fails when the target exists, so fail_if_exists holds even if the target appeared after
  // the access check. rename replaces any target in one step.
  const bool placed = copied && (fail_if_exists ? link(partial.c_str(), to.c_str()) == 0
                                                : rename(partial.c_str(), to.c_str()) == 0);
  unlink(partial.c_str());  // after a rename the name is gone already; after a link it is spare
  return placed;
}

}  // namespace

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

UniqueFd CreateFileForWriting(std::string_view path) {
  const auto native = ToNativePath(path);
  if (!native)
    return UniqueFd();
  // Not blocking, so that a named pipe without a reader fails at once instead of hanging.
  UniqueFd fd(open(native->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666));
  struct stat info {};
  // The type is checked after opening, so a path to a directory, pipe or device yields an invalid
  // descriptor.
  if (!fd.valid() || fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
    return UniqueFd();
  return fd;
}

bool FileExists(std::string_view path) {
  const auto native = ToNativePath(path);
  struct stat info {};
  return native && stat(native->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DirectoryExists(std::string_view path) {
  const auto native = ToNativePath(path);
  struct stat info {};
  return native && stat(native->c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CopyFile(std::string_view existing, std::string_view target, bool fail_if_exists) {
  const auto from = ToNativePath(existing);
  const auto to = ToNativePath(target);
  return from && to && CopyNative(*from, *to, fail_if_exists);
}

bool MoveFile(std::string_view existing, std::string_view target, bool replace_existing) {
  const auto from = ToNativePath(existing);
  const auto to = ToNativePath(target);
  if (!from || !to)
    return false;
  if (!replace_existing) {
    // link() refuses an existing target, which makes the no-replace move race-free.
    if (link(from->c_str(), to->c_str()) == 0)
      return unlink(from->c_str()) == 0;
    // EXDEV (another file system) and EPERM (for example, a file system without hard links) fall
    // back to copying; any other error fails the move.
    if (errno != EXDEV && errno != EPERM)
      return false;
  } else if (rename(from->c_str(), to->c_str()) == 0) {
    return true;
  } else if (errno != EXDEV) {
    // Only a rename across file systems falls through to copying the file and removing the source.
    return false;
  }
  return CopyNative(*from, *to, !replace_existing) && unlink(from->c_str()) == 0;
}

bool DeleteFile(std::string_view path) {
  const auto native = ToNativePath(path);
  return native && unlink(native->c_str()) == 0;
}

std::optional<std::string> ReadToEnd(int fd, size_t max_bytes) {
  std::string content;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return std::nullopt;
    if (got == 0)
      return content;
    // content never grows past max_bytes, so this subtraction cannot wrap. With max_bytes 100, 90
    // bytes held and 20 more read, 10 < 20 and the result is nothing.
    if (max_bytes - content.size() < static_cast<size_t>(got))
      return std::nullopt;
    content.append(buffer, static_cast<size_t>(got));
  }
}

bool WriteFileAtomically(const std::string& native_path, std::string_view content) {
  const std::string partial = TemporarySibling(native_path);
  bool written = false;
  {
    const UniqueFd fd(open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    // fdatasync puts the data on disk before the rename publishes it, so a crash cannot leave the
    // name with missing content.
    written = fd.valid() && WriteAll(fd.get(), content.data(), content.size()) &&
              fdatasync(fd.get()) == 0;
  }
  if (!written || rename(partial.c_str(), native_path.c_str()) != 0) {
    unlink(partial.c_str());
    return false;
  }
  return SyncDirectoryOf(native_path);
}

}  // namespace platform
