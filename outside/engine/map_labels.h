// The names on a map: texts with a light halo, placed one by one, most important first, where
// they cover no label or symbol placed before and stay inside the window; a road's name runs
// along it where a straight stretch is long enough, else beside it, and is not repeated close
// to where the same name already stands.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "outside/engine/cairo_canvas.h"
#include "outside/engine/pixel_clip.h"

namespace engine {

class MapLabels {
 public:
  explicit MapLabels(const CairoCanvas& canvas);

  // Keeps labels off a symbol.
  void Reserve(const PixelBox& box);
  // The text with its top-left corner there, if it fits; whether it was drawn.
  bool DrawAt(const std::string& text, double left, double top);
  // The text centred there, if it fits.
  bool DrawCentred(const std::string& text, double x, double y);
  // A road's name along or beside its points (in pixels), if it fits somewhere.
  void DrawAlongRoad(const std::string& name, const std::vector<PixelPoint>& points);

  // Later labels are set in this size (pixels), bold or not.
  void SetFont(double size, bool bold);

 private:
  double WidthOf(const std::string& text);
  bool Fits(const PixelBox& box) const;
  void Take(const PixelBox& box);
  bool NearSameName(const std::string& name, const PixelPoint& at) const;
  void DrawText(const std::string& text);

  const CairoCanvas& canvas_;
  cairo_font_extents_t font_{};
  std::unordered_map<std::string, double> widths_;  // of the current font
  // Taken boxes by cells of a coarse grid, so a test looks at its neighbourhood only.
  int columns_;
  int rows_;
  std::vector<PixelBox> taken_;
  std::vector<std::vector<size_t>> cells_;
  std::unordered_map<std::string, std::vector<PixelPoint>> road_names_;
};

}  // namespace engine
