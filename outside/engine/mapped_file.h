// A file mapped read-only into memory for as long as the object lives (POSIX mmap; the engine
// stand-in runs on Linux only).
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace engine {

class MappedFile {
 public:
  // The whole file by native path; null when it cannot be opened or mapped.
  static std::unique_ptr<const MappedFile> Open(const std::string& native_path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const std::byte> bytes() const { return {data_, size_}; }

 private:
  MappedFile(const std::byte* data, size_t size) : data_(data), size_(size) {}

  const std::byte* data_;
  size_t size_;
};

}  // namespace engine
