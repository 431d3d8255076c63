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

std::vector<gfx::Point> ToPoints(const View& view, const std::vector<LatLon>& positions) {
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

}  // namespace

gfx::Bitmap RenderView(const MapState& map, const View& view) {
  gfx::Bitmap bitmap = *gfx::Bitmap::Create(view.width, view.height, 24);
  gfx::DeviceContext dc(bitmap);
  dc.FillRect({0, 0, view.width, view.height}, kWater);
  const World& world = *map.world;
  const bool near = view.PixelKm() < 0.2;  // close enough for street names and places

  // Land first, then towns, then water on top.
  for (const int32_t type : {kTypeCountry, kTypeCity, kTypeWater}) {
    for (const Area& area : world.areas) {
      if (area.type == type)
        FillRings(bitmap, view, area.rings, FillOf(type));
    }
  }
  for (const Area& area : world.areas) {
    if (area.type != kTypeState && area.type != kTypeCounty && area.type != kTypeCountry)
      continue;
    dc.SelectPen({true, area.type == kTypeCounty ? 1 : 2, kBorder});
    for (const auto& ring : area.rings) {
      std::vector<gfx::Point> points = ToPoints(view, ring);
      points.push_back(points.front());
      dc.Polyline(points);
    }
  }
  // Minor roads first, so that major roads lie on top.
  std::vector<const Road*> roads;
  for (const Road& road : world.roads)
    roads.push_back(&road);
  std::stable_sort(roads.begin(), roads.end(),
                   [](const Road* a, const Road* b) { return a->road_class > b->road_class; });
  for (const Road* road : roads) {
    const RoadStyle style = StyleOfRoad(road->road_class);
    if (road->road_class >= 5 && !near && view.PixelKm() > 1.0)
      continue;
    dc.SelectPen({true, style.width, style.color});
    dc.Polyline(ToPoints(view, road->points));
  }

  dc.SetBkMode(gfx::BackgroundMode::kTransparent);
  dc.SetTextColor(kLabel);
  std::string font_error;
  if (auto font = gfx::Font::Create({"Arial", 12, 400}, &font_error))
    dc.SelectFont(font);
  for (const Area& area : world.areas) {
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
    dc.TextOut(x - extent.cx / 2, y - extent.cy / 2, area.name);
  }
  if (near) {
    for (const Road* road : roads) {
      if (road->name.empty())
        continue;
      // The middle of the middle segment.
      const size_t segment = (road->points.size() - 1) / 2;
      const LatLon& a = road->points[segment];
      const LatLon& b = road->points[segment + 1];
      int32_t x = 0, y = 0;
      view.ToPixel({(a.latitude + b.latitude) / 2, (a.longitude + b.longitude) / 2}, &x, &y);
      dc.TextOut(x + 3, y + 2, road->name);
    }
    for (size_t index = 0; index < world.places.size(); ++index) {
      const Place& place = world.places[index];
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
      dc.TextOut(x + 6, y - 6, place.name);
    }
  }
  for (const auto& shape : map.shapes) {
    std::vector<gfx::Point> outline = ToPoints(view, shape->vertices);
    if (outline.empty())
      continue;
    outline.push_back(outline.front());
    dc.SelectPen({true, 2, gfx::Rgb(130, 40, 160)});
    dc.Polyline(outline);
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
