// JPEG files, through libjpeg-turbo.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/gfx/image_codec.h"

namespace platform::gfx {

inline constexpr int kDefaultJpegQuality = 75;
// Progressive files with more scans than this are refused: each scan costs a pass over the
// whole picture, so a small file could otherwise keep a decoder busy for minutes.
inline constexpr int kMaxJpegScans = 500;

// Grey JPEG -> 8 bpp with a 256-grey table; colour -> 24 bpp. A file whose compressed data is
// cut short or damaged fails rather than giving a partly grey picture.
ImageLoadResult DecodeJpeg(std::span<const uint8_t> bytes);

// Baseline JPEG with 4:2:0 chroma subsampling; palette bitmaps are expanded to colour, the
// alpha of 32 bpp bitmaps is dropped. Nothing only when libjpeg fails.
std::optional<std::string> EncodeJpeg(const Bitmap& bitmap, int quality = kDefaultJpegQuality);

}  // namespace platform::gfx
