// Draws the overview map from the tables Skyplateres exports: the library writes its overview
// set into a scratch directory, and the picture shows what the tables read back from there
// hold: the areas without photo coverage, the state boundaries and the cities.
//
// Usage: overview_map OUTPUT.ppm
// (tools/overview_map/draw turns the result into docs/overview_map.png.)
#include <CLI/CLI.hpp>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "outside/cli/command_line.h"
#include "platform/base/library.h"
#include "platform/gfx/device_context.h"
#include "skyplateres.h"
#include "tools/overview_map/mapinfo_table.h"
#include "tools/overview_map/ppm_file.h"
#include "tools/overview_map/ring_fill.h"

namespace {

using overview_map::PixelPoint;
using overview_map::PixelRing;
using platform::gfx::ColorRef;
using platform::gfx::DeviceContext;
using platform::gfx::Rgb;

// The picture is always this wide; its height follows from the map's proportions, as computed by
// Projection.
constexpr int kWidth = 1600;
// Blank border in pixels on every side of the map; the legend is also inset by it from the left
// and bottom edges.
constexpr int kMargin = 24;
constexpr int kLabelledCities = 24;  // the cities table lists the most populous first

constexpr ColorRef kOcean = Rgb(214, 230, 242);
constexpr ColorRef kNoCoverage = Rgb(226, 226, 220);
constexpr ColorRef kNoCoverageEdge = Rgb(168, 168, 160);
constexpr ColorRef kState = Rgb(250, 245, 228);
constexpr ColorRef kStateEdge = Rgb(105, 105, 118);
constexpr ColorRef kCity = Rgb(200, 36, 36);
constexpr ColorRef kInk = Rgb(32, 32, 40);

// Only this constant's address matters: main passes it to platform::ModuleDirectoryOf and looks
// for the library relative to the directory that this returns.
const int kAnchor = 0;

// A scratch directory, removed with everything in it when dropped.
class ScratchDirectory {
 public:
  // mkdtemp replaces the trailing XXXXXX in the buffer in place and creates the directory, so
  // pattern holds the real name afterwards. On failure path_ stays empty, which main checks before
  // use. The trailing slash lets callers append table names directly.
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "overview_map_XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr)
      path_ = pattern + "/";
  }
  // Copies are deleted because each copy's destructor would remove the same directory, leaving the
  // other copies pointing at nothing.
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  ~ScratchDirectory() {
    // An empty path means creation failed, so there is nothing to remove.
    if (!path_.empty())
      std::filesystem::remove_all(path_);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Longitude and latitude to pixels: equirectangular, with longitudes shortened by the cosine
// of the middle latitude so that shapes keep roughly their proportions.
class Projection {
 public:
  // The scale fits the longitude span, shortened by the cosine, into the width between the
  // margins; the same scale per degree of latitude sets the height. Example: west 0, east 40,
  // south 50, north 70 gives a middle latitude of 60 and a squeeze of 0.5. That yields a scale of
  // 1552 / 20 = 77.6 pixels per degree of latitude, an x_scale of 38.8 per degree of longitude,
  // and a height of ceil(20 × 77.6) + 48 = 1600.
  Projection(double west, double south, double east, double north) : west_(west), north_(north) {
    // Degrees are turned into radians before the cosine is taken.
    const double squeeze = std::cos((south + north) / 2 * std::numbers::pi / 180);
    scale_ = (kWidth - 2 * kMargin) / ((east - west) * squeeze);
    x_scale_ = scale_ * squeeze;
    height_ = static_cast<int>(std::ceil((north - south) * scale_)) + 2 * kMargin;
  }

  PixelPoint operator()(const mapinfo::Coordinate& c) const {
    // y is measured down from the north edge, so latitude grows upwards in the picture. With the
    // example above, longitude 20 and latitude 60 land at (24 + 20 × 38.8, 24 + 10 × 77.6) = (800,
    // 800).
    return {kMargin + (c.longitude - west_) * x_scale_, kMargin + (north_ - c.latitude) * scale_};
  }
  int height() const { return height_; }

 private:
  double west_, north_;
  double scale_ = 1, x_scale_ = 1;
  int height_ = 0;
};

// Projects every ring of one object while keeping the ring count and the order of the points, so
// outer rings and holes reach FillRings exactly as the table stores them.
std::vector<PixelRing> Rings(const mapinfo::MapObject& object, const Projection& project) {
  std::vector<PixelRing> rings;
  for (const auto& ring : object.rings) {
    PixelRing& pixels = rings.emplace_back();
    for (const auto& coordinate : ring)
      pixels.push_back(project(coordinate));
  }
  return rings;
}

void DrawRegions(DeviceContext& dc, const mapinfo::Table& table, const Projection& project,
                 ColorRef fill, ColorRef edge) {
  // One pen serves every outline in the table.
  dc.SelectPen({true, 1, edge});
  for (const auto& object : table.objects) {
    const std::vector<PixelRing> rings = Rings(object, project);
    // All rings of an object are filled in one call, so a hole ring leaves its area unfilled. The
    // outlines are drawn afterwards, so the fills never cover them.
    overview_map::FillRings(dc, rings, fill);
    for (const PixelRing& ring : rings) {
      // Polyline takes integer points, so each projected position is rounded to the nearest pixel.
      // A ring is joined only between its consecutive stored points.
      std::vector<platform::gfx::Point> points;
      for (const PixelPoint& point : ring)
        points.push_back(
            {static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))});
      dc.Polyline(points);
    }
  }
}

// The rectangles are half-open: boxes that only share an edge, such as when a.right equals b.left,
// do not count as overlapping.
bool Overlaps(const platform::gfx::Rect& a, const platform::gfx::Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Cities as dots; the most populous get their name to the right of the dot, or to the left when
// that would cover a name already drawn, or none when both would.
void DrawCities(DeviceContext& dc, const mapinfo::Table& cities, const Projection& project) {
  dc.SelectPen({true, 1, kInk});
  dc.SelectBrush({false, kCity});
  dc.SetBkMode(platform::gfx::BackgroundMode::kTransparent);
  dc.SetTextColor(kInk);
  std::vector<platform::gfx::Rect> labels;
  // objects and rows are indexed together, so row N's geometry and its attribute row describe the
  // same city. The same index also ranks the city for labelling.
  for (size_t row = 0; row < cities.objects.size(); ++row) {
    const PixelPoint at = project(cities.objects[row].point);
    const int x = static_cast<int>(std::lround(at.x));
    const int y = static_cast<int>(std::lround(at.y));
    // A 7-pixel dot centred on the projected point.
    dc.Ellipse({x - 3, y - 3, x + 4, y + 4});
    if (row >= kLabelledCities)
      continue;
    // The name comes from the first column; at throws std::out_of_range if a row has no columns.
    const std::string& name = cities.rows[row].at(0);
    const platform::gfx::Size extent = dc.GetTextExtent(name);
    // The right-hand box starts 6 pixels right of the dot's centre, and the left-hand one ends 6
    // pixels left of it. Only earlier labels are checked, not dots, so a label may cover another
    // city's dot.
    for (const int left : {x + 6, x - 6 - extent.cx}) {
      // The box is centred vertically on the dot. With a text height of 14 its top is y - 7 and
      // its bottom y + 7.
      const platform::gfx::Rect box{left, y - extent.cy / 2, left + extent.cx,
                                    y - extent.cy / 2 + extent.cy};
      if (std::none_of(labels.begin(), labels.end(),
                       [&](const auto& other) { return Overlaps(box, other); })) {
        dc.TextOut(box.left, box.top, name);
        labels.push_back(box);
        break;
      }
    }
  }
}

// The legend sits in the bottom-left corner as three swatches 26 pixels apart. The counts in its
// texts are fixed strings, not read from the tables.
void DrawLegend(DeviceContext& dc, int bottom) {
  const struct {
    ColorRef fill;
    const char* text;
  } entries[] = {{kState, "State boundaries (51)"},
                 {kNoCoverage, "Areas without photo coverage (134)"},
                 {kCity, "Cities (125; the largest named)"}};
  // The legend starts three rows above the bottom margin. With a height of 1600 the swatches begin
  // at 1498, 1524 and 1550, and the last one ends at 1568.
  int y = bottom - kMargin - 3 * 26;
  dc.SelectPen({true, 1, kInk});
  for (const auto& entry : entries) {
    dc.SelectBrush({false, entry.fill});
    dc.Rectangle({kMargin + 8, y, kMargin + 26, y + 18});
    dc.TextOut(kMargin + 34, y, entry.text);
    y += 26;
  }
}

// Any table that fails to read ends the program with status 1 after printing the path and the
// reader's error, so callers always receive a table.
mapinfo::Table ReadOrExit(const std::string& base_path) {
  auto result = mapinfo::ReadTable(base_path);
  if (!result.table) {
    std::cerr << "overview_map: " << base_path << ": " << result.error << "\n";
    std::exit(1);
  }
  return std::move(*result.table);
}

}  // namespace

int main(int argc, char** argv) {
  std::string output;
  CLI::App app(
      "Draws the overview map tables that libskyplateres.so writes (coverage, states, "
      "cities) into a PPM picture.",
      "overview_map");
  cli::UseHelpLayout(app);
  app.add_option("output", output, "the picture to write")->type_name("OUTPUT.ppm")->required();
  // A value here means parsing has finished the run, as for help or a usage error, and it is
  // returned as the exit status.
  if (const auto exit = cli::Parse(app, argc, argv))
    return *exit;
  const std::string library_path =
      platform::ModuleDirectoryOf(&kAnchor) + "../lib/libskyplateres.so";
  const platform::Library library = platform::Library::Load(library_path);
  // Taking decltype of the header's declaration gives the found symbol the declared signature, so
  // the call below is checked against it.
  auto* export_overview = library.Find<decltype(AL_ExportMIOverviewMap)>("AL_ExportMIOverviewMap");
  if (export_overview == nullptr) {
    std::cerr << "overview_map: cannot load " << library_path << ": " << library.Error() << "\n";
    return 1;
  }
  const ScratchDirectory scratch;
  if (scratch.path().empty()) {
    std::cerr << "overview_map: cannot make a scratch directory\n";
    return 1;
  }
  // The library writes its tables into the scratch directory. Its result is not checked here, so a
  // failed export shows up when the Overview table below cannot be read.
  export_overview(scratch.path().c_str(), "Overview");

  // The seamless table's rectangles are its members' bounds; together they frame the map.
  const mapinfo::Table overview = ReadOrExit(scratch.path() + "Overview");
  // The bounds start inverted, so the first corner seen replaces all four.
  double west = 180, south = 90, east = -180, north = -90;
  for (const auto& member : overview.objects) {
    // Only the first ring of each member is used; at throws if a member has no rings.
    for (const auto& corner : member.rings.at(0)) {
      west = std::min(west, corner.longitude);
      east = std::max(east, corner.longitude);
      south = std::min(south, corner.latitude);
      north = std::max(north, corner.latitude);
    }
  }
  const Projection project(west, south, east, north);

  auto bitmap = platform::gfx::Bitmap::Create(kWidth, project.height(), 24);
  if (!bitmap) {
    std::cerr << "overview_map: cannot make a bitmap\n";
    return 1;
  }
  DeviceContext dc(*bitmap);
  // The ocean colour is the background wherever no table draws.
  dc.FillRect({0, 0, bitmap->width(), bitmap->height()}, kOcean);
  // Layers are painted bottom to top: the gaps in coverage, then the states, then the cities, each
  // painting over the earlier ones where they overlap. The legend comes last.
  DrawRegions(dc, ReadOrExit(scratch.path() + "ACB0_47B1_94D9"), project, kNoCoverage,
              kNoCoverageEdge);
  DrawRegions(dc, ReadOrExit(scratch.path() + "532F_499A_912D"), project, kState, kStateEdge);
  DrawCities(dc, ReadOrExit(scratch.path() + "3B1C_4C59_B653"), project);
  DrawLegend(dc, bitmap->height());

  // On this return and every earlier one after scratch was made, scratch going out of scope
  // removes the directory.
  if (!overview_map::WritePpmFile(*bitmap, output)) {
    std::cerr << "overview_map: cannot write " << output << "\n";
    return 1;
  }
  return 0;
}
