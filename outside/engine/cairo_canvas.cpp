/*
 * Wraps one Cairo image surface and its drawing context. The constructor makes both at the view's
 * size, SetColor and the path builders act on the context, and ToBitmap flushes the surface and
 * repacks its 32-bit pixels into a 24-bit bitmap.
 */
#include "outside/engine/cairo_canvas.h"

#include <cstring>

namespace engine {

namespace gfx = platform::gfx;

// Members initialise in declaration order, so surface_ exists before cairo_create draws on it;
// they are destroyed in reverse, so the context goes before its surface.
CairoCanvas::CairoCanvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
      context_(cairo_create(surface_.get())) {}

void CairoCanvas::SetColor(gfx::ColorRef color) const {
  cairo_set_source_rgb(context(), gfx::RedOf(color) / 255.0, gfx::GreenOf(color) / 255.0,
                       gfx::BlueOf(color) / 255.0);
}

void CairoCanvas::AddPolyline(std::span<const PixelPoint> points) const {
  if (points.empty())
    return;
  cairo_move_to(context(), points.front().x, points.front().y);
  for (const PixelPoint& point : points.subspan(1))
    cairo_line_to(context(), point.x, point.y);
}

void CairoCanvas::AddRing(std::span<const PixelPoint> points) const {
  // Fewer than three points enclose nothing, so no path is added at all.
  if (points.size() < 3)
    return;
  AddPolyline(points);
  cairo_close_path(context());
}

gfx::Bitmap CairoCanvas::ToBitmap() const {
  gfx::Bitmap bitmap = *gfx::Bitmap::Create(width_, height_, 24);
  cairo_surface_flush(surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  if (data == nullptr)  // the surface could not be made (no memory): a black picture
    return bitmap;
  for (int y = 0; y < height_; ++y) {
    // The stride can exceed four bytes times the width, so each row starts at its own offset.
    const unsigned char* source = data + static_cast<size_t>(y) * stride;
    uint8_t* target = bitmap.Row(y).data();
    for (int x = 0; x < width_; ++x) {
      // RGB24 pixels are native 32-bit words 0x00RRGGBB; bitmap rows are blue, green, red.
      uint32_t pixel = 0;
      std::memcpy(&pixel, source + 4 * x, 4);
      target[3 * x] = static_cast<uint8_t>(pixel);
      target[3 * x + 1] = static_cast<uint8_t>(pixel >> 8);
      target[3 * x + 2] = static_cast<uint8_t>(pixel >> 16);
    }
  }
  return bitmap;
}

}  // namespace engine
