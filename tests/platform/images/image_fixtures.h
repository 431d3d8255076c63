// Image files in the variants that our own encoders never write (2-bit PNG, interlacing, grey,
// tiles, offset GIF frames, progressive JPEG ...), made with the codec libraries directly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/color.h"

namespace image_test {

using platform::gfx::PaletteEntry;

struct PngFixture {
  int width = 0;
  int height = 0;
  int colour_type = 0;  // PNG_COLOR_TYPE_...
  int bit_depth = 8;
  bool interlaced = false;
  std::vector<std::string> rows{};  // packed samples, as the file stores them
  std::vector<PaletteEntry> palette{};
  std::string palette_alpha{};                 // tRNS of a palette picture
  std::optional<uint16_t> transparent_grey{};  // tRNS of a grey picture
};
std::string MakePng(const PngFixture& fixture);

struct TiffFixture {
  int width = 0;
  int height = 0;
  int bits = 8;
  int samples = 1;
  int photometric = 0;  // PHOTOMETRIC_...
  std::vector<uint16_t> extra_samples{};
  std::vector<uint16_t> colour_map{};  // all reds, then greens, then blues: 3 * 2^bits values
  bool tiled = false;                  // 16x16 tiles (8-bit samples only)
  std::string pixels{};                // rows of packed contiguous samples, each a whole byte count
};
std::string MakeTiff(const TiffFixture& fixture);

struct GifFixture {
  int screen_width = 0;
  int screen_height = 0;
  int background = 0;
  std::vector<PaletteEntry> global_table{};  // a power of two entries, or none
  std::vector<PaletteEntry> local_table{};
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool interlaced = false;
  std::string indices{};  // width * height, top row first
};
std::string MakeGif(const GifFixture& fixture);

// A picture of soft gradients; components 1 (grey) or 3 (colour).
std::string MakeJpeg(int width, int height, int components, bool progressive);

}  // namespace image_test
