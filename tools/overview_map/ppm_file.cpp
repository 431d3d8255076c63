/*
 * Writes a bitmap as binary P6 PPM: a header with width, height and a maximum of 255, then the
 * rows from top to bottom as red, green and blue bytes. The stream is checked once at the end, so
 * a failed open or write returns false.
 */
#include "tools/overview_map/ppm_file.h"

#include <fstream>

namespace overview_map {

bool WritePpmFile(const platform::gfx::Bitmap& bitmap, const std::string& path) {
  std::ofstream file(path, std::ios::binary);
  file << "P6\n" << bitmap.width() << " " << bitmap.height() << "\n255\n";
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      const platform::gfx::ColorRef color = bitmap.GetPixel(x, y);
      const char pixel[] = {static_cast<char>(platform::gfx::RedOf(color)),
                            static_cast<char>(platform::gfx::GreenOf(color)),
                            static_cast<char>(platform::gfx::BlueOf(color))};
      file.write(pixel, sizeof pixel);
    }
  }
  return file.good();
}

}  // namespace overview_map
