// File operations on Windows. Replacing writes go through a sibling file that is flushed and
// moved into place with write-through, so a target holds its old or its new content whole.
#include "platform/base/files.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include "platform/base/win32/windows_api.h"

#include <cerrno>
#include <string>

#include "platform/base/unique_fd.h"

namespace platform {
namespace {

std::string TemporarySibling(const std::string& path) {
  // The process id in the name keeps two processes writing the same target from sharing a sibling
  // file.
  return path + ".partial-" + std::to_string(GetCurrentProcessId());
}

DWORD AttributesOf(std::string_view path) {
  return GetFileAttributesA(std::string(path).c_str());
}

// Moves a finished sibling into place; without 'replace' an existing target is never touched.
bool PlaceSibling(const std::string& partial, const std::string& target, bool replace) {
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (MoveFileExA(partial.c_str(), target.c_str(), flags))
    return true;
  DeleteFileA(partial.c_str());
  return false;
}

}  // namespace

bool FileExists(std::string_view path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DirectoryExists(std::string_view path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CopyFile(std::string_view existing, std::string_view target, bool fail_if_exists) {
  const std::string from(existing);
  const std::string to(target);
  // The source must be a plain file; with fail_if_exists, any existing target, file or directory,
  // refuses the copy before anything is written.
  if (!FileExists(from) || (fail_if_exists && AttributesOf(to) != INVALID_FILE_ATTRIBUTES))
    return false;
  const std::string partial = TemporarySibling(to);
  if (!CopyFileA(from.c_str(), partial.c_str(), FALSE)) {
    DeleteFileA(partial.c_str());
    return false;
  }
  // Replacement is allowed only when fail_if_exists is false, so a target that appears during the
  // copy still makes the move fail and the sibling is deleted.
  return PlaceSibling(partial, to, !fail_if_exists);
}

bool MoveFile(std::string_view existing, std::string_view target, bool replace_existing) {
  const std::string from(existing);
  const std::string to(target);
  DWORD flags = MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH;
  if (replace_existing)
    flags |= MOVEFILE_REPLACE_EXISTING;
  return MoveFileExA(from.c_str(), to.c_str(), flags) != 0;
}

bool DeleteFile(std::string_view path) {
  return DeleteFileA(std::string(path).c_str()) != 0;
}

UniqueFd CreateFileForWriting(std::string_view path) {
  const std::string name(path);
  // Only plain files: a directory, a device name or a pipe is refused before it is opened.
  const DWORD attributes = GetFileAttributesA(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return UniqueFd();
  UniqueFd fd(_open(name.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE));
  // An existing device or pipe opens successfully, so the handle's type is checked afterwards and
  // anything but a disk file is refused.
  if (fd.valid() &&
      GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd.get()))) != FILE_TYPE_DISK) {
    return UniqueFd();
  }
  return fd;
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    // _write takes an unsigned count and returns an int, so at most 1 GiB is written per call; a
    // zero or negative result ends the loop with failure rather than spinning.
    const unsigned chunk = size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size);
    const int written = _write(fd, data, chunk);
    if (written <= 0)
      return false;
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

std::optional<std::string> ReadToEnd(int fd, size_t max_bytes) {
  std::string content;
  char buffer[1 << 16];
  for (;;) {
    const int got = _read(fd, buffer, sizeof buffer);
    if (got < 0)
      return std::nullopt;
    if (got == 0)
      return content;
    // content never exceeds max_bytes, so the subtraction cannot wrap; with max_bytes 10, 8 bytes
    // held and 4 read, 2 < 4 and the read fails instead of truncating.
    if (max_bytes - content.size() < static_cast<size_t>(got))
      return std::nullopt;
    content.append(buffer, static_cast<size_t>(got));
  }
}

bool WriteFileAtomically(const std::string& native_path, std::string_view content) {
  const std::string partial = TemporarySibling(native_path);
  // CREATE_ALWAYS truncates a sibling left behind by an earlier failed write, and share mode 0
  // keeps others out while it is written.
  const HANDLE file = CreateFileA(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  bool written = true;
  for (size_t offset = 0; written && offset < content.size();) {
    const size_t left = content.size() - offset;
    const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
    DWORD done = 0;
    // A call that writes nothing counts as failure, which keeps the loop from repeating at the
    // same offset forever.
    written = WriteFile(file, content.data() + offset, chunk, &done, nullptr) && done > 0;
    offset += done;
  }
  // The data is flushed before the move so the target is never replaced by a file whose content is
  // not yet on disk.
  written = written && FlushFileBuffers(file);
  CloseHandle(file);
  if (!written) {
    DeleteFileA(partial.c_str());
    return false;
  }
  return PlaceSibling(partial, native_path, true);
}

}  // namespace platform
