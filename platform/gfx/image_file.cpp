/*
 * Loads image files by sniffing their content and handing the bytes to the matching codec, and
 * saves by picking a codec from the target's extension. Loading runs path conversion, open, size
 * check, read, sniff and decode in that order. Each stage's error is prefixed by the stage above
 * it, so a PNG failure reads like "a.png: PNG image: the file ends early". Saving checks the
 * extension and drive first, and encodes fully before anything is written.
 */
#include "platform/gfx/image_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/unique_fd.h"
#include "platform/gfx/bmp_codec.h"
#include "platform/gfx/gif_codec.h"
#include "platform/gfx/jpeg_codec.h"
#include "platform/gfx/png_codec.h"
#include "platform/gfx/tiff_codec.h"

namespace platform::gfx {
namespace {

std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

ImageLoadResult Decode(ImageFormat format, std::span<const uint8_t> bytes) {
  switch (format) {
    case ImageFormat::kBmp:
      return DecodeBmp(bytes);
    case ImageFormat::kJpeg:
      return DecodeJpeg(bytes);
    case ImageFormat::kGif:
      return DecodeGif(bytes);
    case ImageFormat::kTiff:
      return DecodeTiff(bytes);
    case ImageFormat::kPng:
      return DecodePng(bytes);
  }
  // Reached only for a value outside the enumerators, since every case above returns.
  return LoadFailure("unknown format");
}

// Lets each failing step of SaveImageFile set the optional message and return false in one
// statement.
bool Fail(std::string* error, std::string text) {
  if (error != nullptr)
    *error = std::move(text);
  return false;
}

}  // namespace

ImageLoadResult DecodeImage(std::span<const uint8_t> bytes) {
  if (bytes.empty())
    return LoadFailure("the file is empty");
  const auto format = SniffImageFormat(bytes);
  if (!format)
    return LoadFailure("not an image file of a known format (BMP, JPEG, GIF, TIFF, PNG)");
  ImageLoadResult result = Decode(*format, bytes);
  if (!result.bitmap)
    result.error = std::string(FormatName(*format)) + " image: " + result.error;
  return result;
}

ImageLoadResult LoadImageFile(std::string_view path) {
  const auto native = ToNativePath(path);
  if (!native)
    return LoadFailure("no such drive: " + std::string(path));
  const UniqueFd fd(open(native->c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  // A directory or device can open but is not a regular file, so S_ISREG turns it away with the
  // same message as a failed open.
  if (!fd.valid() || fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
    return LoadFailure("cannot open " + std::string(path));
  if (info.st_size > kMaxImageFileBytes)
    return LoadFailure(std::string(path) + " is larger than " + std::to_string(kMaxImageFileBytes) +
                       " bytes");
  const auto content = ReadToEnd(fd.get(), static_cast<size_t>(kMaxImageFileBytes));
  if (!content)
    return LoadFailure("cannot read " + std::string(path));
  ImageLoadResult result = DecodeImage(AsBytes(*content));
  if (!result.bitmap)
    result.error = std::string(path) + ": " + result.error;
  return result;
}

std::optional<std::string> EncodeImage(const Bitmap& bitmap, ImageFormat format) {
  switch (format) {
    case ImageFormat::kBmp:
      return EncodeBmp(bitmap);
    case ImageFormat::kJpeg:
      return EncodeJpeg(bitmap);
    case ImageFormat::kGif:
      return EncodeGif(bitmap);
    case ImageFormat::kTiff:
      return EncodeTiff(bitmap);
    case ImageFormat::kPng:
      return EncodePng(bitmap);
  }
  return std::nullopt;
}

bool SaveImageFile(const Bitmap& bitmap, std::string_view path, std::string* error) {
  // The extension is checked first, so a name that no encoder lists fails without converting the
  // path or encoding anything.
  const auto format = EncoderForPath(path);
  if (!format)
    return Fail(error, "no encoder for the extension of " + std::string(path));
  const auto native = ToNativePath(path);
  if (!native)
    return Fail(error, "no such drive: " + std::string(path));
  // Encoding happens before any file is touched, so an encoder failure leaves the target as it
  // was.
  const auto bytes = EncodeImage(bitmap, *format);
  if (!bytes)
    return Fail(error, "cannot encode the picture as " + std::string(FormatName(*format)));
  if (!WriteFileAtomically(*native, *bytes))
    return Fail(error, "cannot write " + std::string(path));
  return true;
}

}  // namespace platform::gfx
