/*
 * Maps a regular file read-only into memory; the object owns the mapping and unmaps it when
 * destroyed.
 */
#include "outside/engine/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include "platform/base/files.h"

namespace engine {

std::unique_ptr<const MappedFile> MappedFile::Open(const std::string& native_path) {
  const platform::UniqueFd file(open(native_path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  // Directories, devices and other non-regular files are refused.
  if (file.get() < 0 || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
    return nullptr;
  const auto size = static_cast<size_t>(status.st_size);
  if (size == 0)  // mmap refuses empty files; an empty file maps to no bytes
    return std::unique_ptr<const MappedFile>(new MappedFile(nullptr, 0));
  // The descriptor closes when 'file' goes out of scope, and the mapping stays valid after that.
  void* data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.get(), 0);
  if (data == MAP_FAILED)
    return nullptr;
  return std::unique_ptr<const MappedFile>(
      new MappedFile(static_cast<const std::byte*>(data), size));
}

MappedFile::~MappedFile() {
  // An empty file holds no mapping, so there is nothing to unmap.
  if (data_ != nullptr)
    munmap(const_cast<std::byte*>(data_), size_);
}

}  // namespace engine
