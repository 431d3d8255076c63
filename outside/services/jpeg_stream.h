// Baseline JPEG encoding that hands its output on in small blocks as rows are painted, so an
// image of any size is encoded in memory proportional to one row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace services {

// Fills a row (0 is the top) with red, green, blue bytes, 3 per pixel.
using RowPainter = std::function<void(int row, std::span<uint8_t> rgb)>;
// Takes the next block of encoded bytes; false stops the encoding (the reader went away).
using ByteSink = std::function<bool(const uint8_t* data, size_t size)>;

// Encodes width x height pixels (each 1 to 65500) at the given quality (1 to 100). False when
// the sink stopped or the encoder failed; the sink then has part of an image at most.
bool EncodeJpeg(int width, int height, int quality, const RowPainter& paint, const ByteSink& sink);

}  // namespace services
