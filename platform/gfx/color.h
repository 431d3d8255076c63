// Colours as the drawing interface passes them: 0x00BBGGRR values, and palette entries.
#pragma once

#include <cstdint>

namespace platform::gfx {

using ColorRef = uint32_t;

// Red goes in the low byte and blue in the third: Rgb(0x12, 0x34, 0x56) is 0x00563412, and the top
// byte is always zero.
constexpr ColorRef Rgb(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<ColorRef>(red) | (static_cast<ColorRef>(green) << 8) |
         (static_cast<ColorRef>(blue) << 16);
}
constexpr uint8_t RedOf(ColorRef color) {
  return static_cast<uint8_t>(color);
}
constexpr uint8_t GreenOf(ColorRef color) {
  return static_cast<uint8_t>(color >> 8);
}
constexpr uint8_t BlueOf(ColorRef color) {
  return static_cast<uint8_t>(color >> 16);
}

// A colour-table entry, compared field by field.
struct PaletteEntry {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool operator==(const PaletteEntry&) const = default;
};

}  // namespace platform::gfx
