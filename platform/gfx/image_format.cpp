/*
 * Recognises image formats from their leading signature bytes and chooses an output format from a
 * file name's extension. Both lookups walk a fixed table in order and return the first match, so
 * table order decides ties. FormatName gives the label that the loader and saver put into their
 * messages.
 */
#include "platform/gfx/image_format.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform::gfx {
namespace {

struct Signature {
  ImageFormat format;
  std::string_view bytes;
};

// SniffImageFormat checks these in this order. A format may have several signatures, and the input
// must hold a signature's full length to match it.
constexpr std::array kSignatures = {
    Signature{ImageFormat::kBmp, "BM"},
    Signature{ImageFormat::kJpeg, "\xFF\xD8\xFF"},
    Signature{ImageFormat::kGif, "GIF87a"},
    Signature{ImageFormat::kGif, "GIF89a"},
    Signature{ImageFormat::kTiff, std::string_view("II*\0", 4)},
    Signature{ImageFormat::kTiff, std::string_view("MM\0*", 4)},
    Signature{ImageFormat::kTiff, std::string_view("II+\0", 4)},  // BigTIFF
    Signature{ImageFormat::kTiff, std::string_view("MM\0+", 4)},
    Signature{ImageFormat::kPng, "\x89PNG\r\n\x1A\n"},
};

constexpr std::string_view kBmpExtensions[] = {"BMP", "DIB", "RLE"};
constexpr std::string_view kJpegExtensions[] = {"JPG", "JPEG", "JPE", "JFIF"};
constexpr std::string_view kGifExtensions[] = {"GIF"};
constexpr std::string_view kTiffExtensions[] = {"TIF", "TIFF"};
constexpr std::string_view kPngExtensions[] = {"PNG"};

struct Encoder {
  ImageFormat format;
  std::span<const std::string_view> extensions;
};

// In the order the original platform lists its built-in encoders; the first match wins.
constexpr std::array kEncoders = {
    Encoder{ImageFormat::kBmp, kBmpExtensions}, Encoder{ImageFormat::kJpeg, kJpegExtensions},
    Encoder{ImageFormat::kGif, kGifExtensions}, Encoder{ImageFormat::kTiff, kTiffExtensions},
    Encoder{ImageFormat::kPng, kPngExtensions},
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // std::ranges::equal is false for different lengths, so "JP" never matches "JPG"; the cast to
  // unsigned char keeps toupper defined for bytes above 127.
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

// The text after the last dot of the last path component; nothing when it has no dot.
std::optional<std::string_view> ExtensionOf(std::string_view path) {
  // Both separators are searched, so a dot in a directory name, as in "C:\my.pics\cat", yields no
  // extension.
  const size_t separator = path.find_last_of("/\\");
  const std::string_view name =
      separator == std::string_view::npos ? path : path.substr(separator + 1);
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos)
    return std::nullopt;
  // A trailing dot gives an empty extension, which no encoder lists; "a.tar.png" gives "png".
  return name.substr(dot + 1);
}

}  // namespace

std::string_view FormatName(ImageFormat format) {
  switch (format) {
    case ImageFormat::kBmp:
      return "BMP";
    case ImageFormat::kJpeg:
      return "JPEG";
    case ImageFormat::kGif:
      return "GIF";
    case ImageFormat::kTiff:
      return "TIFF";
    case ImageFormat::kPng:
      return "PNG";
  }
  return "?";
}

std::optional<ImageFormat> SniffImageFormat(std::span<const uint8_t> bytes) {
  const std::string_view start(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  for (const Signature& signature : kSignatures) {
    if (start.starts_with(signature.bytes))
      return signature.format;
  }
  return std::nullopt;
}

std::optional<ImageFormat> EncoderForPath(std::string_view path) {
  const auto extension = ExtensionOf(path);
  if (!extension)
    return std::nullopt;
  // For "C:\pics\Cat.JpG" the extension "JpG" matches "JPG" in the JPEG row, and the search stops
  // there.
  for (const Encoder& encoder : kEncoders) {
    for (const std::string_view listed : encoder.extensions) {
      if (EqualsIgnoringCase(*extension, listed))
        return encoder.format;
    }
  }
  return std::nullopt;
}

}  // namespace platform::gfx
