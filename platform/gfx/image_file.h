// Image files as the original's graphics library handles them: loaded by their content (BMP,
// JPEG, GIF, TIFF, PNG), saved in the format that the target's extension names.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/image_format.h"

namespace platform::gfx {

// Files larger than this are refused unread.
inline constexpr int64_t kMaxImageFileBytes = int64_t{1} << 30;

// Decodes whatever format the bytes are in; the error names the format and the reason.
ImageLoadResult DecodeImage(std::span<const uint8_t> bytes);

// Reads a file by platform path (drive letters and backslashes allowed) and decodes it.
ImageLoadResult LoadImageFile(std::string_view path);

// The bitmap as a file of that format; nothing when the codec library fails.
std::optional<std::string> EncodeImage(const Bitmap& bitmap, ImageFormat format);

// Writes the bitmap in the format of the path's extension (see EncoderForPath). The file is
// written beside the target and renamed over it, so on failure an existing target is left as
// it was and no partial file remains. On failure *error (when given) says why.
bool SaveImageFile(const Bitmap& bitmap, std::string_view path, std::string* error);

}  // namespace platform::gfx
