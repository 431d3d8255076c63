/*
 * Places labels greedily on a cairo canvas: each label is measured, its box is tested against
 * every box taken before, and it is drawn only if it fits, so earlier labels and reserved symbols
 * win. Taken boxes are kept in one list. A grid of 64-pixel cells holds, for each cell, the
 * indices of the boxes touching it, so a test only scans the cells its box covers. SetFont sets
 * the current font's extents and clears the width cache. Road names also record where each name
 * was drawn, so that it is not repeated within 200 pixels.
 */
#include "outside/engine/map_labels.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/gfx/color.h"

namespace engine {

namespace gfx = platform::gfx;

namespace {

constexpr gfx::ColorRef kLabel = gfx::Rgb(40, 40, 40);
constexpr gfx::ColorRef kHalo = gfx::Rgb(255, 255, 255);
constexpr int kCellPixels = 64;
// A road's name is not written again within this distance of the same name.
constexpr double kSameNameSpacing = 200;

bool Overlap(const PixelBox& a, const PixelBox& b) {
  // Edges that only touch do not overlap, so labels may sit flush against each other.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

// One extra column and row cover the part past the last whole cell; an 800 by 600 canvas gives 13
// columns and 10 rows. The font is set here so the extents are valid before the first label.
MapLabels::MapLabels(const CairoCanvas& canvas)
    : canvas_(canvas),
      columns_(canvas.width() / kCellPixels + 1),
      rows_(canvas.height() / kCellPixels + 1),
      cells_(static_cast<size_t>(columns_) * rows_) {
  SetFont(12, false);
}

void MapLabels::SetFont(double size, bool bold) {
  cairo_t* const context = canvas_.context();
  // "Arial" is the face the system asks for; fontconfig gives its metric twin where it is absent.
  cairo_select_font_face(context, "Arial", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(context, size);
  cairo_font_extents(context, &font_);
  // Widths measured in the old font would now be wrong, so the cache starts empty.
  widths_.clear();
}

double MapLabels::WidthOf(const std::string& text) {
  // Each text is measured once per font. The x advance, the pen's move, is the width used for
  // boxes and centring.
  const auto [found, added] = widths_.try_emplace(text, 0);
  if (added) {
    cairo_text_extents_t extents;
    cairo_text_extents(canvas_.context(), text.c_str(), &extents);
    found->second = extents.x_advance;
  }
  return found->second;
}

bool MapLabels::Fits(const PixelBox& box) const {
  // A label box must lie wholly inside the canvas, so labels are not clipped at the edge.
  if (box.left < 0 || box.top < 0 || box.right > canvas_.width() || box.bottom > canvas_.height())
    return false;
  const int first_column = static_cast<int>(box.left) / kCellPixels;
  const int last_column = std::min(columns_ - 1, static_cast<int>(box.right) / kCellPixels);
  const int first_row = static_cast<int>(box.top) / kCellPixels;
  const int last_row = std::min(rows_ - 1, static_cast<int>(box.bottom) / kCellPixels);
  for (int row = first_row; row <= last_row; ++row) {
    for (int column = first_column; column <= last_column; ++column) {
      for (const size_t index : cells_[static_cast<size_t>(row) * columns_ + column]) {
        if (Overlap(box, taken_[index]))
          return false;
      }
    }
  }
  return true;
}

void MapLabels::Take(const PixelBox& box) {
  const size_t index = taken_.size();
  taken_.push_back(box);
  // Unlike Fits, Take accepts boxes that reach past the canvas, as Reserve may pass for a symbol
  // at the edge. Such boxes are entered in the edge cells.
  const auto cell_of = [](double pixel, int cells) {
    return std::clamp(static_cast<int>(std::floor(pixel / kCellPixels)), 0, cells - 1);
  };
  for (int row = cell_of(box.top, rows_); row <= cell_of(box.bottom, rows_); ++row) {
    for (int column = cell_of(box.left, columns_); column <= cell_of(box.right, columns_);
         ++column) {
      cells_[static_cast<size_t>(row) * columns_ + column].push_back(index);
    }
  }
}

void MapLabels::Reserve(const PixelBox& box) {
  Take(box);
}

// The text at the current point over a halo: the same text in white one pixel round it, which
// reuses the glyphs the font has already drawn (stroking the outlines costs ten times more).
void MapLabels::DrawText(const std::string& text) {
  cairo_t* const context = canvas_.context();
  double x = 0, y = 0;
  cairo_get_current_point(context, &x, &y);
  canvas_.SetColor(kHalo);
  // Eight copies offset by one pixel in every direction form the halo; the label colour is drawn
  // last so it stays on top.
  for (const auto& [dx, dy] :
       {std::pair{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}) {
    cairo_move_to(context, x + dx, y + dy);
    cairo_show_text(context, text.c_str());
  }
  canvas_.SetColor(kLabel);
  cairo_move_to(context, x, y);
  cairo_show_text(context, text.c_str());
}

bool MapLabels::DrawAt(const std::string& text, double left, double top) {
  // The box is ascent plus descent high, and the baseline sits one ascent below the top, so the
  // text fills its box vertically.
  const PixelBox box{left, top, left + WidthOf(text), top + font_.ascent + font_.descent};
  if (!Fits(box))
    return false;
  Take(box);
  cairo_move_to(canvas_.context(), left, top + font_.ascent);
  DrawText(text);
  return true;
}

bool MapLabels::DrawCentred(const std::string& text, double x, double y) {
  // For example, x 100 with a text 40 pixels wide gives left 80.
  return DrawAt(text, x - WidthOf(text) / 2, y - (font_.ascent + font_.descent) / 2);
}

bool MapLabels::NearSameName(const std::string& name, const PixelPoint& at) const {
  const auto found = road_names_.find(name);
  if (found == road_names_.end())
    return false;
  return std::any_of(found->second.begin(), found->second.end(), [&](const PixelPoint& other) {
    // Straight-line pixel distance. A name farther than 200 pixels from every earlier placement
    // may be drawn again.
    return std::hypot(other.x - at.x, other.y - at.y) < kSameNameSpacing;
  });
}

namespace {

// A point of a line at a distance along it.
PixelPoint AtDistance(const std::vector<PixelPoint>& points, const std::vector<double>& distances,
                      double distance) {
  // upper_bound gives the first vertex past the distance, so distances[after - 1] <= distance <
  // distances[after] and the segment never has zero length. With distances {0, 10, 30} and
  // distance 20, after is 2 and t is 0.5, halfway between the second and third points. Distances
  // outside the line clamp to its ends.
  const size_t after = static_cast<size_t>(
      std::upper_bound(distances.begin(), distances.end(), distance) - distances.begin());
  if (after == 0)
    return points.front();
  if (after >= points.size())
    return points.back();
  const double t = (distance - distances[after - 1]) / (distances[after] - distances[after - 1]);
  return {points[after - 1].x + (points[after].x - points[after - 1].x) * t,
          points[after - 1].y + (points[after].y - points[after - 1].y) * t};
}

// Whether the line between two distances along it stays within a few pixels of the straight
// line between its ends, so that straight text there follows the road.
bool StraightBetween(const std::vector<PixelPoint>& points, const std::vector<double>& distances,
                     double from, double to, const PixelPoint& a, const PixelPoint& b) {
  constexpr double kMostPixelsOff = 2.5;
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  if (length == 0)
    return false;
  for (size_t i = 0; i < points.size(); ++i) {
    if (distances[i] <= from || distances[i] >= to)
      continue;
    // The chord's cross product with the vertex's offset, divided by the chord's length, is the
    // vertex's perpendicular distance from the chord. Only vertices strictly inside the stretch
    // are tested.
    const double off =
        std::abs((b.x - a.x) * (a.y - points[i].y) - (a.x - points[i].x) * (b.y - a.y)) / length;
    if (off > kMostPixelsOff)
      return false;
  }
  return true;
}

}  // namespace

void MapLabels::DrawAlongRoad(const std::string& name, const std::vector<PixelPoint>& points) {
  if (points.size() < 2)
    return;
  // The running length along the line at each vertex.
  std::vector<double> distances(points.size(), 0);
  for (size_t i = 1; i < points.size(); ++i) {
    distances[i] =
        distances[i - 1] + std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
  }
  const double total = distances.back();
  const PixelPoint middle = AtDistance(points, distances, total / 2);
  // A name already drawn near the middle is skipped without trying any other stretch.
  if (NearSameName(name, middle))
    return;
  const double width = WidthOf(name);
  const double height = font_.ascent + font_.descent;
  // Four pixels of road are kept free at each end of the name.
  const double span = width + 8;
  cairo_t* const context = canvas_.context();
  // Along the road from its middle outwards, in steps of half the name's length.
  for (double offset = 0; total >= span && offset <= (total - span) / 2; offset += span / 2) {
    for (const double side : {-1.0, 1.0}) {
      if (offset == 0 && side > 0)
        continue;  // the middle once
      const double centre = total / 2 + side * offset;
      const double from = centre - span / 2;
      const double to = centre + span / 2;
      PixelPoint a = AtDistance(points, distances, from);
      PixelPoint b = AtDistance(points, distances, to);
      if (!StraightBetween(points, distances, from, to, a, b))
        continue;
      if (b.x < a.x)
        std::swap(a, b);  // text reads left to right
      const double angle = std::atan2(b.y - a.y, b.x - a.x);
      const PixelPoint at{(a.x + b.x) / 2, (a.y + b.y) / 2};
      const double cosine = std::abs(std::cos(angle));
      const double sine = std::abs(std::sin(angle));
      // These give the axis-aligned box around the rotated text; a name 40 by 14 pixels at 90
      // degrees gives a box 14 by 40.
      const double half_x = (cosine * width + sine * height) / 2;
      const double half_y = (sine * width + cosine * height) / 2;
      const PixelBox box{at.x - half_x, at.y - half_y, at.x + half_x, at.y + half_y};
      if (NearSameName(name, at) || !Fits(box))
        continue;
      Take(box);
      road_names_[name].push_back(at);
      cairo_save(context);
      cairo_translate(context, at.x, at.y);
      cairo_rotate(context, angle);
      // After rotating about the midpoint, the text starts half its width back, with its baseline
      // placed so that the text is centred on the road.
      cairo_move_to(context, -width / 2, font_.ascent - height / 2);
      DrawText(name);
      cairo_restore(context);
      return;
    }
  }
  // Too short or too crooked for the name: beside its middle.
  if (DrawAt(name, middle.x + 3, middle.y + 2))
    road_names_[name].push_back(middle);
}

}  // namespace engine
