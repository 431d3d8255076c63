// Image file formats: recognising one from its first bytes, and the encoder table that picks
// the format to write from a file name's extension.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace platform::gfx {

enum class ImageFormat { kBmp, kJpeg, kGif, kTiff, kPng };

// "BMP", "JPEG", "GIF", "TIFF" or "PNG".
std::string_view FormatName(ImageFormat format);

// The format whose signature the bytes start with; nothing for anything else (an empty or
// too short sequence included). The extension a file carries plays no part.
std::optional<ImageFormat> SniffImageFormat(std::span<const uint8_t> bytes);

// The encoder for a file name: the first encoder in the table that lists the name's extension
// (compared without regard to case). Nothing when no encoder lists it or there is none.
std::optional<ImageFormat> EncoderForPath(std::string_view path);

}  // namespace platform::gfx
