// A Cairo drawing surface the size of a view, owned for the length of one drawing, whose picture
// is copied into a 24-bit bitmap at the end: the engine draws its maps with Cairo (antialiased
// lines, text with halos, rotated labels) and hands out bitmaps like every other picture.
#pragma once

#include <cairo.h>

#include <memory>
#include <span>

#include "outside/engine/pixel_clip.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/color.h"

namespace engine {

class CairoCanvas {
 public:
  CairoCanvas(int width, int height);

  cairo_t* context() const { return context_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }

  void SetColor(platform::gfx::ColorRef color) const;
  // A path through the points, open, or closed as a ring.
  void AddPolyline(std::span<const PixelPoint> points) const;
  void AddRing(std::span<const PixelPoint> points) const;

  // The picture so far, at 24 bits.
  platform::gfx::Bitmap ToBitmap() const;

 private:
  struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  };
  struct ContextRelease {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
  };

  int width_;
  int height_;
  std::unique_ptr<cairo_surface_t, SurfaceRelease> surface_;
  std::unique_ptr<cairo_t, ContextRelease> context_;
};

}  // namespace engine
