#include "outside/engine/map_render.h"

#include <algorithm>
#include <cmath>

#include "outside/engine/engine_errors.h"
#include "platform/gfx/device_context.h"
#include "platform/ui/clipboard.h"

namespace engine {

namespace gfx = platform::gfx;

namespace {

constexpr gfx::ColorRef kWater = gfx::Rgb(166, 202, 240);
constexpr gfx::ColorRef kLand = gfx::Rgb(240, 236, 222);
constexpr gfx::ColorRef kCity = gfx::Rgb(250, 232, 170);
constexpr gfx::ColorRef kBorder = gfx::Rgb(150, 140, 160);
constexpr gfx::ColorRef kLabel = gfx::Rgb(40, 40, 40);

struct RoadStyle {
  int width;
  gfx::ColorRef color;
};

RoadStyle StyleOfRoad(int32_t road_class) {
  switch (road_class) {
    case 1:
      return {5, gfx::Rgb(200, 40, 40)};
    case 2:
      return {4, gfx::Rgb(230, 120, 30)};
    case 3:
      return {3, gfx::Rgb(230, 190, 40)};
    case 4:
      return {2, gfx::Rgb(120, 120, 120)};
    case 5:
      return {1, gfx::Rgb(110, 110, 110)};
    default:
      return {1, gfx::Rgb(150, 150, 150)};
  }
}

std::vector<gfx::Point> ToPoints(const View& view, std::span<const LatLon> positions) {
  std::vector<gfx::Point> points;
  points.reserve(positions.size());
  for (const LatLon& position : positions) {
    int32_t x = 0, y = 0;
    view.ToPixel(position, &x, &y);
    points.push_back({x, y});
  }
  return points;
}

// Fills the inside of the rings (even-odd) row by row.
void FillRings(gfx::Bitmap& bitmap, const View& view, const std::vector<std::vector<LatLon>>& rings,
               gfx::ColorRef color) {
  std::vector<std::vector<std::pair<double, double>>> pixel_rings;
  for (const auto& ring : rings) {
    std::vector<std::pair<double, double>> pixels;
    for (const LatLon& point : ring) {
      double x = 0, y = 0;
      view.ToPoint(point, &x, &y);
      pixels.emplace_back(x, y);
    }
    pixel_rings.push_back(std::move(pixels));
  }
  std::vector<double> crossings;
  for (int y = 0; y < bitmap.height(); ++y) {
    const double row = y + 0.5;
    crossings.clear();
    for (const auto& ring : pixel_rings) {
      for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const auto [ax, ay] = ring[i];
        const auto [bx, by] = ring[j];
        if ((ay > row) != (by > row))
          crossings.push_back(ax + (row - ay) * (bx - ax) / (by - ay));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    // Far-away outline points lie billions of pixels out; only the window's span matters.
    for (double& crossing : crossings) {
      crossing = std::clamp(crossing, -1.0, bitmap.width() + 1.0);
    }
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const int from = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5)));
      const int to = std::min(bitmap.width(), static_cast<int>(std::ceil(crossings[i + 1] - 0.5)));
      for (int x = from; x < to; ++x)
        bitmap.SetPixel(x, y, color);
    }
  }
}

gfx::ColorRef FillOf(int32_t type) {
  switch (type) {
    case kTypeCountry:
      return kLand;
    case kTypeCity:
      return kCity;
    case kTypeWater:
      return kWater;
    default:
      return kWater;
  }
}

// Labels are placed one by one, most important first, where they cover no label placed before.
class LabelSpace {
 public:
  LabelSpace(int width, int height) : width_(width), height_(height) {}

  // Whether a label fits there (inside the window, clear of the others); takes the space if so.
  bool Take(const gfx::Rect& rect) {
    if (rect.left < 0 || rect.top < 0 || rect.right > width_ || rect.bottom > height_)
      return false;
    for (const gfx::Rect& taken : taken_) {
      if (rect.left < taken.right && taken.left < rect.right && rect.top < taken.bottom &&
          taken.top < rect.bottom) {
        return false;
      }
    }
    taken_.push_back(rect);
    return true;
  }

 private:
  int width_;
  int height_;
  std::vector<gfx::Rect> taken_;
};

// What lies in the view and a margin around it, for culling.
GeoBox BoxOf(const View& view) {
  constexpr double kMarginPixels = 16;
  const LatLon north_west = view.AtPoint(-kMarginPixels, -kMarginPixels);
  const LatLon south_east = view.AtPoint(view.width + kMarginPixels, view.height + kMarginPixels);
  return {south_east.latitude, north_west.longitude, north_west.latitude, south_east.longitude};
}

// A road's name beside the middle of one of its segments, trying the middle segment first and
// then those further out, at the first place where it fits.
void LabelRoad(gfx::DeviceContext& dc, const View& view, const RoadView& road, LabelSpace& space) {
  const gfx::Size extent = dc.GetTextExtent(road.name);
  const size_t middle = (road.points.size() - 1) / 2;
  for (size_t step = 0; step < road.points.size() - 1; ++step) {
    const size_t segment = step % 2 == 0 ? middle + step / 2 : middle - (step + 1) / 2;
    if (segment + 1 >= road.points.size())
      continue;
    const LatLon& a = road.points[segment];
    const LatLon& b = road.points[segment + 1];
    int32_t x = 0, y = 0;
    view.ToPixel({(a.latitude + b.latitude) / 2, (a.longitude + b.longitude) / 2}, &x, &y);
    if (space.Take({x + 3, y + 2, x + 3 + extent.cx, y + 2 + extent.cy})) {
      dc.TextOut(x + 3, y + 2, road.name);
      return;
    }
  }
}

}  // namespace

gfx::Bitmap RenderView(const MapState& map, const View& view) {
  gfx::Bitmap bitmap = *gfx::Bitmap::Create(view.width, view.height, 24);
  gfx::DeviceContext dc(bitmap);
  dc.FillRect({0, 0, view.width, view.height}, kWater);
  const CompactWorld& world = *map.world;
  const bool near = view.PixelKm() < 0.2;  // close enough for street names and places
  const GeoBox box = BoxOf(view);
  const std::vector<size_t> areas = map.index->spatial.AreasIn(box);

  // Land first, then towns, then water on top.
  for (const int32_t type : {kTypeCountry, kTypeCity, kTypeWater}) {
    for (const size_t index : areas) {
      const Area& area = world.areas[index];
      if (area.type == type)
        FillRings(bitmap, view, area.rings, FillOf(type));
    }
  }
  for (const size_t index : areas) {
    const Area& area = world.areas[index];
    if (area.type != kTypeState && area.type != kTypeCounty && area.type != kTypeCountry)
      continue;
    dc.SelectPen({true, area.type == kTypeCounty ? 1 : 2, kBorder});
    for (const auto& ring : area.rings) {
      std::vector<gfx::Point> points = ToPoints(view, ring);
      points.push_back(points.front());
      dc.Polyline(points);
    }
  }
  // The roads in view, minor roads first, so that major roads lie on top.
  std::vector<size_t> in_view;
  for (const size_t segment : map.index->spatial.SegmentsIn(box))
    in_view.push_back(map.index->graph.RoadSegment(segment).first);
  std::sort(in_view.begin(), in_view.end());
  in_view.erase(std::unique(in_view.begin(), in_view.end()), in_view.end());
  std::vector<RoadView> roads;
  for (const size_t index : in_view)
    roads.push_back(world.roads[index]);
  std::stable_sort(roads.begin(), roads.end(), [](const RoadView& a, const RoadView& b) {
    return a.road_class > b.road_class;
  });
  for (const RoadView& road : roads) {
    const RoadStyle style = StyleOfRoad(road.road_class);
    if (road.road_class >= 5 && !near && view.PixelKm() > 1.0)
      continue;
    dc.SelectPen({true, style.width, style.color});
    dc.Polyline(ToPoints(view, road.points));
  }

  dc.SetBkMode(gfx::BackgroundMode::kTransparent);
  dc.SetTextColor(kLabel);
  std::string font_error;
  if (auto font = gfx::Font::Create({"Arial", 12, 400}, &font_error))
    dc.SelectFont(font);
  LabelSpace labels(view.width, view.height);
  for (const size_t index : areas) {
    const Area& area = world.areas[index];
    if (area.type != kTypeCity)
      continue;
    double south = 90, north = -90, west = 180, east = -180;
    for (const LatLon& point : area.rings.front()) {
      south = std::min(south, point.latitude);
      north = std::max(north, point.latitude);
      west = std::min(west, point.longitude);
      east = std::max(east, point.longitude);
    }
    int32_t x = 0, y = 0;
    view.ToPixel({(south + north) / 2, (west + east) / 2}, &x, &y);
    const gfx::Size extent = dc.GetTextExtent(area.name);
    const gfx::Rect rect{x - extent.cx / 2, y - extent.cy / 2, x - extent.cx / 2 + extent.cx,
                         y - extent.cy / 2 + extent.cy};
    if (labels.Take(rect))
      dc.TextOut(rect.left, rect.top, area.name);
  }
  if (near) {
    // Places and their names before road names: a place is named where it is or not at all,
    // while a road's name can go elsewhere along it.
    for (const Place& place : world.places) {
      const auto category =
          std::find_if(world.categories.begin(), world.categories.end(),
                       [&](const PlaceCategory& c) { return c.name == place.category; });
      const size_t category_index = static_cast<size_t>(category - world.categories.begin());
      if (category_index < map.category_visible.size() && !map.category_visible[category_index]) {
        continue;
      }
      int32_t x = 0, y = 0;
      view.ToPixel(place.position, &x, &y);
      dc.SelectPen({true, 1, gfx::Rgb(0, 60, 120)});
      dc.SelectBrush({false, gfx::Rgb(60, 140, 220)});
      dc.Ellipse({x - 4, y - 4, x + 5, y + 5});
      labels.Take({x - 4, y - 4, x + 5, y + 5});  // no road name over the symbol
      const gfx::Size extent = dc.GetTextExtent(place.name);
      if (labels.Take({x + 6, y - 6, x + 6 + extent.cx, y - 6 + extent.cy}))
        dc.TextOut(x + 6, y - 6, place.name);
    }
    // Major roads are named first (the list runs from minor to major).
    for (auto road = roads.rbegin(); road != roads.rend(); ++road) {
      if (!road->name.empty() && road->points.size() >= 2)
        LabelRoad(dc, view, *road, labels);
    }
  }
  // Shapes: each ring of a zone, its holes too, closed.
  dc.SelectPen({true, 2, gfx::Rgb(130, 40, 160)});
  const auto draw_ring = [&](const std::vector<LatLon>& ring) {
    std::vector<gfx::Point> outline = ToPoints(view, ring);
    if (outline.empty())
      return;
    outline.push_back(outline.front());
    dc.Polyline(outline);
  };
  for (const auto& shape : map.shapes) {
    draw_ring(shape->vertices);
    for (const std::vector<LatLon>& hole : shape->holes)
      draw_ring(hole);
  }
  // The calculated route along its roads, then the stops, numbered by their names.
  if (const auto& result = map.route->result) {
    dc.SelectPen({true, 5, gfx::Rgb(40, 90, 220)});
    for (const RouteStep& step : result->plan.steps) {
      if (step.path.size() > 1)
        dc.Polyline(ToPoints(view, step.path));
    }
  }
  for (const auto& stop : map.route->stops) {
    int32_t x = 0, y = 0;
    view.ToPixel(stop->position, &x, &y);
    const bool selected = stop == map.route->selected;
    dc.SelectPen({true, selected ? 2 : 1, gfx::Rgb(0, 0, 0)});
    dc.SelectBrush({false, selected ? gfx::Rgb(255, 230, 0) : gfx::Rgb(40, 170, 60)});
    dc.Ellipse({x - 6, y - 6, x + 7, y + 7});
    if (!stop->name.empty())
      dc.TextOut(x + 8, y - 7, stop->name);
  }
  for (const auto& marker : map.markers) {
    if (marker->deleted)
      continue;
    int32_t x = 0, y = 0;
    view.ToPixel(marker->position, &x, &y);
    dc.SelectPen({true, 1, gfx::Rgb(0, 0, 0)});
    dc.SelectBrush({false, marker->highlighted ? gfx::Rgb(255, 230, 0) : gfx::Rgb(220, 30, 30)});
    dc.Ellipse({x - 5, y - 12, x + 6, y - 1});
    dc.MoveTo({x, y - 1});
    dc.LineTo({x, y + 1});
    if (!marker->name.empty())
      dc.TextOut(x + 7, y - 14, marker->name);
  }
  dc.SelectPen({true, 1, kBorder});
  dc.SelectBrush({true, 0});
  dc.Rectangle({0, 0, view.width, view.height});
  return bitmap;
}

void CopyMapToClipboard(const MapState& map) {
  if (!map.control || map.control->version < 16) {
    Fail(EngineError::kNotInThisVersion, "Copying the map is not available in this version.");
  }
  gfx::Bitmap bitmap = RenderView(map, map.CurrentView());
  if (!platform::ui::OpenClipboard(map.control->window)) {
    Fail(EngineError::kFileFailed, "Unable to copy the map to the clipboard.");
  }
  platform::ui::EmptyClipboard();
  platform::ui::SetClipboardData(platform::ui::kCfBitmap, std::move(bitmap));
  platform::ui::CloseClipboard();
}

}  // namespace engine
