// File operations on platform paths (see paths.h). Failures are results, never exceptions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/unique_fd.h"

namespace platform {

bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);

// Copies a file. The target appears whole or not at all: the copy is written beside it and
// renamed into place, replacing an existing target unless fail_if_exists is set.
bool CopyFile(std::string_view existing, std::string_view target, bool fail_if_exists);

// Moves a file, across file systems too; an existing target is replaced only when asked.
bool MoveFile(std::string_view existing, std::string_view target, bool replace_existing);

bool DeleteFile(std::string_view path);

// Opens a regular file for writing from its start, creating it or emptying an existing one; an
// invalid descriptor when that is not possible or the path names anything but a regular file.
UniqueFd CreateFileForWriting(std::string_view path);

// Writes all of `size` bytes, through short writes and interruptions; false on a write error.
bool WriteAll(int fd, const char* data, size_t size);

// Everything left to read from a descriptor; nothing on a read error or when there is more
// than max_bytes.
std::optional<std::string> ReadToEnd(int fd, size_t max_bytes = SIZE_MAX);

// Writes a native file so that it holds either its old or its new content after any crash:
// write to a temporary file beside it, flush to disk, rename over it, flush the directory.
bool WriteFileAtomically(const std::string& native_path, std::string_view content);

}  // namespace platform
