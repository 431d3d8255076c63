#include "outside/engine/map_render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "outside/engine/cairo_canvas.h"
#include "outside/engine/engine_errors.h"
#include "outside/engine/map_labels.h"
#include "outside/engine/pixel_clip.h"
#include "outside/engine/road_lines.h"
#include "platform/ui/clipboard.h"

namespace engine {

namespace gfx = platform::gfx;

namespace {

constexpr gfx::ColorRef kWater = gfx::Rgb(166, 202, 240);
constexpr gfx::ColorRef kLand = gfx::Rgb(240, 236, 222);
constexpr gfx::ColorRef kCity = gfx::Rgb(250, 232, 170);
constexpr gfx::ColorRef kBorder = gfx::Rgb(150, 140, 160);

// Road widths are set for a view of 5 metres a pixel and grow and shrink with the scale, within
// bounds that keep motorways visible from far and streets from swallowing blocks close up.
double ScaleOfRoads(const View& view) {
  return std::clamp(std::sqrt(0.005 / view.PixelKm()), 0.35, 2.0);
}

// Streets, ramps, trails and other minor roads are drawn in views up to 20 m a pixel (16 km
// across an 800-pixel window), as web maps begin to show streets, and named up to 15 m a pixel;
// major roads are drawn at every scale and named whenever places are.
constexpr double kMinorRoadsPixelKm = 0.02;
constexpr double kMinorNamesPixelKm = 0.015;
constexpr double kNearPixelKm = 0.2;

bool IsMinor(int32_t road_class) {
  return road_class == 5 || road_class == 6 || road_class == 8 || road_class == 9;
}

struct RoadStyle {
  double width;  // of the fill, at the reference scale
  gfx::ColorRef fill;
  gfx::ColorRef casing;
  bool dashed;  // ferries and trails: a dashed line without casing
};

RoadStyle StyleOfRoad(int32_t road_class) {
  switch (road_class) {
    case 1:
      return {7, gfx::Rgb(215, 65, 55), gfx::Rgb(140, 30, 25), false};
    case 2:
      return {6, gfx::Rgb(240, 150, 60), gfx::Rgb(160, 85, 20), false};
    case 3:
      return {5, gfx::Rgb(250, 210, 80), gfx::Rgb(165, 135, 30), false};
    case 4:
      return {4, gfx::Rgb(255, 250, 205), gfx::Rgb(135, 130, 115), false};
    case 5:
      return {3, gfx::Rgb(255, 255, 255), gfx::Rgb(150, 150, 150), false};
    case 6:
      return {3, gfx::Rgb(225, 110, 95), gfx::Rgb(140, 30, 25), false};
    case 7:
      return {1.5, gfx::Rgb(70, 110, 200), 0, true};
    case 8:
      return {1.2, gfx::Rgb(150, 110, 70), 0, true};
    default:
      return {2, gfx::Rgb(250, 250, 250), gfx::Rgb(170, 170, 170), false};
  }
}

// What lies in the view and a margin around it, for culling.
GeoBox BoxOf(const View& view) {
  constexpr double kMarginPixels = 16;
  const LatLon north_west = view.AtPoint(-kMarginPixels, -kMarginPixels);
  const LatLon south_east = view.AtPoint(view.width + kMarginPixels, view.height + kMarginPixels);
  return {south_east.latitude, north_west.longitude, north_west.latitude, south_east.longitude};
}

// Lines and rings are cut well outside the window, so that wide strokes still reach its edges.
PixelBox DrawingBoxOf(const View& view) {
  constexpr double kMarginPixels = 64;
  return {-kMarginPixels, -kMarginPixels, view.width + kMarginPixels, view.height + kMarginPixels};
}

std::vector<PixelPoint> ToPixels(const View& view, std::span<const LatLon> positions) {
  std::vector<PixelPoint> pixels;
  pixels.reserve(positions.size());
  for (const LatLon& position : positions) {
    PixelPoint pixel;
    view.ToPoint(position, &pixel.x, &pixel.y);
    pixels.push_back(pixel);
  }
  return pixels;
}

PixelPoint PixelOf(const View& view, const LatLon& position) {
  int32_t x = 0, y = 0;
  view.ToPixel(position, &x, &y);
  return {x + 0.5, y + 0.5};  // the middle of the pixel that holds the position
}

void AddLine(const CairoCanvas& canvas, const View& view, const std::vector<LatLon>& line) {
  for (const auto& part : ClipPolyline(ToPixels(view, line), DrawingBoxOf(view)))
    canvas.AddPolyline(part);
}

void AddClosedLine(const CairoCanvas& canvas, const View& view, std::vector<LatLon> ring) {
  if (ring.empty())
    return;
  ring.push_back(ring.front());
  AddLine(canvas, view, ring);
}

void Stroke(const CairoCanvas& canvas, double width, gfx::ColorRef color) {
  canvas.SetColor(color);
  cairo_set_line_width(canvas.context(), width);
  cairo_stroke(canvas.context());
}

void DrawCircle(const CairoCanvas& canvas, const PixelPoint& centre, double radius,
                gfx::ColorRef fill, double outline_width) {
  cairo_t* const context = canvas.context();
  cairo_new_sub_path(context);
  cairo_arc(context, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
  canvas.SetColor(fill);
  cairo_fill_preserve(context);
  Stroke(canvas, outline_width, gfx::Rgb(0, 0, 0));
}

gfx::ColorRef FillOf(int32_t type) {
  return type == kTypeCountry ? kLand : type == kTypeCity ? kCity : kWater;
}

// Land first, then towns, then water on top; then state, county and country borders.
void DrawAreas(const CairoCanvas& canvas, const MapState& map, const View& view,
               const std::vector<size_t>& areas) {
  cairo_t* const context = canvas.context();
  cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
  for (const int32_t type : {kTypeCountry, kTypeCity, kTypeWater}) {
    for (const size_t index : areas) {
      const Area& area = map.world->areas[index];
      if (area.type != type)
        continue;
      for (const auto& ring : area.rings)
        canvas.AddRing(ClipRing(ToPixels(view, ring), DrawingBoxOf(view)));
      canvas.SetColor(FillOf(type));
      cairo_fill(context);
    }
  }
  for (const int32_t type : {kTypeCounty, kTypeState, kTypeCountry}) {
    for (const size_t index : areas) {
      const Area& area = map.world->areas[index];
      if (area.type != type)
        continue;
      for (const auto& ring : area.rings)
        AddClosedLine(canvas, view, ring);
    }
    Stroke(canvas, type == kTypeCounty ? 1 : 2, kBorder);
  }
}

// The roads in view (through the R-tree of road segments) that the scale shows, joined into
// lines. The one place that reads road records for drawing.
std::vector<RoadLine> RoadsInView(const MapState& map, const View& view, const GeoBox& box) {
  std::vector<size_t> in_view;
  for (const size_t segment : map.index->spatial.SegmentsIn(box))
    in_view.push_back(map.index->graph.RoadSegment(segment).first);
  std::sort(in_view.begin(), in_view.end());
  in_view.erase(std::unique(in_view.begin(), in_view.end()), in_view.end());
  const bool minor_shown = view.PixelKm() <= kMinorRoadsPixelKm;
  std::vector<RoadLine> roads;
  roads.reserve(in_view.size());
  for (const size_t index : in_view) {
    const RoadView road = map.world->roads[index];
    if (IsMinor(road.road_class) && !minor_shown)
      continue;
    roads.push_back({road.road_class, road.name, ToPixels(view, road.points)});
  }
  return JoinRoadLines(std::move(roads));
}

// The drawing order of classes: minor roads beneath, interstates on top.
constexpr int32_t kClassesBottomUp[] = {8, 7, 9, 5, 6, 4, 3, 2, 1};

// All casings first, then the fills, class by class, so that crossing roads of one class join
// and a major road runs over the minor ones. A city view holds thousands of roads, so they are
// drawn the fast way, which keeps a city view within a few tens of milliseconds: antialiasing of
// the fast kind (the finest triples the time of the whole drawing), a coarser flattening of
// round caps, mitred bends, and no casing for roads thinner than 3 pixels.
void DrawRoads(const CairoCanvas& canvas, const View& view, const std::vector<RoadLine>& roads) {
  cairo_t* const context = canvas.context();
  cairo_save(context);
  cairo_set_antialias(context, CAIRO_ANTIALIAS_FAST);
  const double scale = ScaleOfRoads(view);
  const PixelBox clip = DrawingBoxOf(view);
  const auto add_class = [&](int32_t road_class) {
    for (const RoadLine& road : roads) {
      if (road.road_class != road_class)
        continue;
      for (const auto& part : ClipPolyline(road.points, clip))
        canvas.AddPolyline(part);
    }
  };
  cairo_set_tolerance(context, 0.3);
  cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(context, CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(context, 2);
  for (const int32_t road_class : kClassesBottomUp) {
    const RoadStyle style = StyleOfRoad(road_class);
    const double width = style.width * scale;
    if (style.dashed || width < 3)
      continue;
    add_class(road_class);
    Stroke(canvas, width + 1.5, style.casing);
  }
  for (const int32_t road_class : kClassesBottomUp) {
    const RoadStyle style = StyleOfRoad(road_class);
    add_class(road_class);
    if (style.dashed) {
      const double dashes[] = {4, 3};
      cairo_set_dash(context, dashes, 2, 0);
      Stroke(canvas, style.width, style.fill);
      cairo_set_dash(context, nullptr, 0, 0);
    } else {
      Stroke(canvas, std::max(1.0, style.width * scale), style.fill);
    }
  }
  cairo_restore(context);
}

// City names at the middle of their outlines' extent.
void LabelCities(MapLabels& labels, const MapState& map, const View& view,
                 const std::vector<size_t>& areas) {
  labels.SetFont(14, true);
  for (const size_t index : areas) {
    const Area& area = map.world->areas[index];
    if (area.type != kTypeCity || area.rings.empty())
      continue;
    double south = 90, north = -90, west = 180, east = -180;
    for (const LatLon& point : area.rings.front()) {
      south = std::min(south, point.latitude);
      north = std::max(north, point.latitude);
      west = std::min(west, point.longitude);
      east = std::max(east, point.longitude);
    }
    const PixelPoint at = PixelOf(view, {(south + north) / 2, (west + east) / 2});
    labels.DrawCentred(area.name, at.x, at.y);
  }
}

// Places of shown categories in the view: a symbol, and the name to its right where it fits.
void DrawPlaces(const CairoCanvas& canvas, MapLabels& labels, const MapState& map,
                const View& view) {
  const CompactWorld& world = *map.world;
  labels.SetFont(12, false);
  for (const size_t index : map.index->spatial.PlacesIn(BoxOf(view))) {
    const Place& place = world.places[index];
    const auto category =
        std::find_if(world.categories.begin(), world.categories.end(),
                     [&](const PlaceCategory& c) { return c.name == place.category; });
    const size_t category_index = static_cast<size_t>(category - world.categories.begin());
    if (category_index < map.category_visible.size() && !map.category_visible[category_index])
      continue;
    const PixelPoint at = PixelOf(view, place.position);
    if (at.x < -8 || at.y < -8 || at.x > view.width + 8 || at.y > view.height + 8)
      continue;
    cairo_t* const context = canvas.context();
    cairo_new_sub_path(context);
    cairo_arc(context, at.x, at.y, 4, 0, 2 * std::numbers::pi);
    canvas.SetColor(gfx::Rgb(60, 140, 220));
    cairo_fill_preserve(context);
    Stroke(canvas, 1, gfx::Rgb(0, 60, 120));
    labels.Reserve({at.x - 5, at.y - 5, at.x + 5, at.y + 5});  // no road name over the symbol
    labels.DrawAt(place.name, at.x + 6, at.y - 7);
  }
}

// Road names from the major roads to the minor; street names only when close.
void LabelRoads(MapLabels& labels, const View& view, const std::vector<RoadLine>& roads) {
  const bool minor_named = view.PixelKm() <= kMinorNamesPixelKm;
  labels.SetFont(11, false);
  for (const int32_t road_class : {1, 2, 3, 4, 6, 5, 9, 8, 7}) {
    if (IsMinor(road_class) && !minor_named)
      continue;
    for (const RoadLine& road : roads) {
      if (road.road_class == road_class && !road.name.empty())
        labels.DrawAlongRoad(std::string(road.name), road.points);
    }
  }
}

// Shapes in purple (each ring of a zone, its holes too), then the calculated route in blue along
// its roads, then the stops numbered by their names, then the markers.
void DrawOverlays(const CairoCanvas& canvas, const MapState& map, const View& view) {
  for (const auto& shape : map.shapes) {
    AddClosedLine(canvas, view, shape->vertices);
    for (const std::vector<LatLon>& hole : shape->holes)
      AddClosedLine(canvas, view, hole);
  }
  Stroke(canvas, 2, gfx::Rgb(130, 40, 160));
  if (const auto& result = map.route->result) {
    for (const RouteStep& step : result->plan.steps) {
      if (step.path.size() > 1)
        AddLine(canvas, view, step.path);
    }
    Stroke(canvas, 5, gfx::Rgb(40, 90, 220));
  }
  cairo_t* const context = canvas.context();
  cairo_select_font_face(context, "Arial", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(context, 12);
  const auto write = [&](const std::string& text, double x, double y) {
    canvas.SetColor(gfx::Rgb(0, 0, 0));
    cairo_move_to(context, x, y);
    cairo_show_text(context, text.c_str());
  };
  for (const auto& stop : map.route->stops) {
    const PixelPoint at = PixelOf(view, stop->position);
    const bool selected = stop == map.route->selected;
    DrawCircle(canvas, at, 6, selected ? gfx::Rgb(255, 230, 0) : gfx::Rgb(40, 170, 60),
               selected ? 2 : 1);
    if (!stop->name.empty())
      write(stop->name, at.x + 8, at.y + 4);
  }
  for (const auto& marker : map.markers) {
    if (marker->deleted)
      continue;
    const PixelPoint at = PixelOf(view, marker->position);
    cairo_move_to(context, at.x, at.y - 1);
    cairo_line_to(context, at.x, at.y + 1);
    Stroke(canvas, 1, gfx::Rgb(0, 0, 0));
    DrawCircle(canvas, {at.x, at.y - 6.5}, 5.5,
               marker->highlighted ? gfx::Rgb(255, 230, 0) : gfx::Rgb(220, 30, 30), 1);
    if (!marker->name.empty())
      write(marker->name, at.x + 7, at.y - 3);
  }
}

}  // namespace

gfx::Bitmap RenderView(const MapState& map, const View& view) {
  const CairoCanvas canvas(view.width, view.height);
  canvas.SetColor(kWater);
  cairo_paint(canvas.context());
  const bool near = view.PixelKm() < kNearPixelKm;  // close enough for road names and places
  const GeoBox box = BoxOf(view);
  const std::vector<size_t> areas = map.index->spatial.AreasIn(box);
  DrawAreas(canvas, map, view, areas);
  const std::vector<RoadLine> roads = RoadsInView(map, view, box);
  DrawRoads(canvas, view, roads);
  // Cities are named first, then places (a place is named where it is or not at all), then
  // roads, whose names can go elsewhere along them.
  MapLabels labels(canvas);
  LabelCities(labels, map, view, areas);
  if (near) {
    DrawPlaces(canvas, labels, map, view);
    LabelRoads(labels, view, roads);
  }
  DrawOverlays(canvas, map, view);
  cairo_rectangle(canvas.context(), 0.5, 0.5, view.width - 1, view.height - 1);
  Stroke(canvas, 1, kBorder);
  return canvas.ToBitmap();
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
