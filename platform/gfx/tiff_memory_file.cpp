/*
 * Adapts libtiff's client I/O callbacks to bytes in memory. Each constructor calls Open with
 * `this` as the client handle, so every callback casts the handle back to the object and works on
 * its position_. Whether output_ is set decides between the read span and the growing output
 * string. Errors and damage warnings reach Note through the handlers installed in Open, and Note
 * keeps only the first message in error_. The object cannot be copied or moved, so the handle
 * libtiff holds stays valid until the destructor or Finish closes the file.
 */
#include "platform/gfx/tiff_memory_file.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/gfx/tiff_codec.h"

namespace platform::gfx {
namespace {

int CloseNothing(thandle_t) {
  return 0;
}
void UnmapNothing(thandle_t, void*, toff_t) {}

// Lets unique_ptr free the options with libtiff's own function when Open returns, whether or not
// the open succeeded.
struct OptionsFree {
  void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

}  // namespace

TiffMemoryFile::TiffMemoryFile(std::span<const uint8_t> input) : input_(input) {
  Open("r");
}

TiffMemoryFile::TiffMemoryFile(std::string* output) : output_(output) {
  // "w" opens the file for writing, and "l" asks for little-endian byte order.
  Open("wl");
}

TiffMemoryFile::~TiffMemoryFile() {
  if (tiff_ != nullptr)
    TIFFClose(tiff_);
}

void TiffMemoryFile::Open(const char* mode) {
  const std::unique_ptr<TIFFOpenOptions, OptionsFree> options(TIFFOpenOptionsAlloc());
  if (!options) {
    error_ = "libtiff cannot start";
    return;
  }
  // Caps any single allocation libtiff makes for this file at kMaxTiffBufferBytes.
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxTiffBufferBytes);
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), CollectError, this);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), CollectDamage, this);
  tiff_ = TIFFClientOpenExt("memory", mode, this, Read, Write, Seek, CloseNothing, Size, Map,
                            UnmapNothing, options.get());
  // A handler may already have stored a more specific message during the failed open, so only a
  // silent failure gets this generic one.
  if (tiff_ == nullptr && error_.empty())
    error_ = "libtiff cannot open the data";
}

bool TiffMemoryFile::Finish() {
  TIFFClose(tiff_);
  tiff_ = nullptr;
  return error_.empty();
}

tmsize_t TiffMemoryFile::Read(thandle_t handle, void* buffer, tmsize_t size) {
  auto* file = static_cast<TiffMemoryFile*>(handle);
  // In write mode, reads come from the output string written so far rather than from the empty
  // input span.
  const std::span<const uint8_t> data =
      file->output_ != nullptr ? std::span(reinterpret_cast<const uint8_t*>(file->output_->data()),
                                           file->output_->size())
                               : file->input_;
  // A position at or past the end, for example after a seek beyond it, reads as zero bytes instead
  // of failing.
  if (size <= 0 || file->position_ >= data.size())
    return 0;
  const size_t count = std::min(static_cast<size_t>(size), data.size() - file->position_);
  std::memcpy(buffer, data.data() + file->position_, count);
  file->position_ += count;
  return static_cast<tmsize_t>(count);
}

tmsize_t TiffMemoryFile::Write(thandle_t handle, void* buffer, tmsize_t size) {
  auto* file = static_cast<TiffMemoryFile*>(handle);
  if (file->output_ == nullptr || size < 0)
    return -1;
  const size_t end = file->position_ + static_cast<size_t>(size);
  // Writing past the end grows the string, and resize fills any gap left by an earlier seek with
  // zero bytes.
  if (file->output_->size() < end)
    file->output_->resize(end);
  std::memcpy(file->output_->data() + file->position_, buffer, static_cast<size_t>(size));
  file->position_ = end;
  return size;
}

toff_t TiffMemoryFile::Seek(thandle_t handle, toff_t offset, int whence) {
  auto* file = static_cast<TiffMemoryFile*>(handle);
  uint64_t base = 0;
  if (whence == SEEK_CUR)
    base = file->position_;
  else if (whence == SEEK_END)
    base = Size(handle);
  // Offsets arrive unsigned; a "negative" one wraps around, as libtiff intends.
  file->position_ = base + offset;
  return file->position_;
}

toff_t TiffMemoryFile::Size(thandle_t handle) {
  const auto* file = static_cast<TiffMemoryFile*>(handle);
  return file->output_ != nullptr ? file->output_->size() : file->input_.size();
}

int TiffMemoryFile::Map(thandle_t handle, void** base, toff_t* size) {
  const auto* file = static_cast<TiffMemoryFile*>(handle);
  if (file->output_ != nullptr)
    return 0;
  // libtiff only reads through the mapping of a file opened for reading.
  *base = const_cast<uint8_t*>(file->input_.data());
  *size = file->input_.size();
  return 1;
}

void TiffMemoryFile::Note(const char* module, const char* format, va_list arguments,
                          bool only_damage) {
  char text[512];
  // A message longer than the buffer is cut to 511 characters.
  std::vsnprintf(text, sizeof text, format, arguments);
  // libtiff only warns when data a tag points to lies past the end of the file, then drops
  // the tag (a lost colour map turns the picture grey): for us that is a damaged file.
  if (!error_.empty() || (only_damage && std::strstr(text, "IO error") == nullptr))
    return;
  error_ = module != nullptr && *module != '\0' ? std::string(module) + ": " + text : text;
}

int TiffMemoryFile::CollectError(TIFF*, void* user_data, const char* module, const char* format,
                                 va_list arguments) {
  static_cast<TiffMemoryFile*>(user_data)->Note(module, format, arguments, false);
  return 1;  // handled: libtiff's own handler would print it
}

int TiffMemoryFile::CollectDamage(TIFF*, void* user_data, const char* module, const char* format,
                                  va_list arguments) {
  static_cast<TiffMemoryFile*>(user_data)->Note(module, format, arguments, true);
  return 1;
}

}  // namespace platform::gfx
