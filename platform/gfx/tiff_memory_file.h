// A libtiff handle over bytes in memory, read from a span or written to a string, whose errors
// are collected as text instead of printed.
#pragma once

#include <tiffio.h>

#include <cstdint>
#include <span>
#include <string>

namespace platform::gfx {

class TiffMemoryFile {
 public:
  // Opens the bytes for reading; tiff() is null when libtiff refuses them.
  explicit TiffMemoryFile(std::span<const uint8_t> input);
  // Opens an empty TIFF for writing into *output, which must outlive this object.
  explicit TiffMemoryFile(std::string* output);
  ~TiffMemoryFile();
  TiffMemoryFile(const TiffMemoryFile&) = delete;
  TiffMemoryFile& operator=(const TiffMemoryFile&) = delete;

  TIFF* tiff() const { return tiff_; }
  // The first error libtiff reported (or warning of damage), or empty.
  const std::string& error() const { return error_; }

  // Writing: closes the file, which writes its directory; true when no error was reported.
  bool Finish();

 private:
  void Open(const char* mode);

  static tmsize_t Read(thandle_t handle, void* buffer, tmsize_t size);
  static tmsize_t Write(thandle_t handle, void* buffer, tmsize_t size);
  static toff_t Seek(thandle_t handle, toff_t offset, int whence);
  static toff_t Size(thandle_t handle);
  // Reading maps the input itself, which spares copies and avoids libtiff's read path for
  // unmapped tiles, which refuses valid uncompressed tiles at the end of a file.
  static int Map(thandle_t handle, void** base, toff_t* size);
  // Errors, and those warnings that mean the data is damaged, become error(); libtiff prints
  // nothing.
  static int CollectError(TIFF*, void* user_data, const char* module, const char* format,
                          va_list arguments);
  static int CollectDamage(TIFF*, void* user_data, const char* module, const char* format,
                           va_list arguments);
  void Note(const char* module, const char* format, va_list arguments, bool only_damage);

  std::span<const uint8_t> input_;
  std::string* output_ = nullptr;
  uint64_t position_ = 0;
  std::string error_;
  TIFF* tiff_ = nullptr;
};

}  // namespace platform::gfx
