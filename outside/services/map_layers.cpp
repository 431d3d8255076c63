/*
 * Paints synthetic map pixels for three layers from coordinates in metres, with no stored imagery.
 * Each colour is a function of position alone, built from integer cell hashes, smoothed value
 * noise and distances to square grids. PaintRow maps each column of a row to the centre of its
 * pixel and calls that layer's pixel function. It also passes the pixel size, so thin features
 * such as roads and contours stay at least about a pixel wide. MapLayerNamed searches the list
 * from MapLayerDescriptions, ignoring case.
 */
#include "outside/services/map_layers.h"

#include <algorithm>
#include <cmath>

#include "outside/services/world_cells.h"
#include "platform/net/ascii_text.h"

namespace services {
namespace {

struct Rgb {
  double r, g, b;
};

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Shade(const Rgb& c, double factor) {
  return {c.r * factor, c.g * factor, c.b * factor};
}

double Unit(uint32_t h) {
  // Keeps the low 24 bits, which a double holds exactly, and scales them into [0, 1); 0xFFFFFF
  // gives about 0.99999994.
  return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

// Smooth value noise in [0, 1] on a lattice of the given spacing in metres.
double Noise(double x, double y, double spacing, uint32_t seed) {
  const double fx = x / spacing;
  const double fy = y / spacing;
  const double cx = std::floor(fx);
  const double cy = std::floor(fy);
  // Flooring before the cast sends negatives to the cell below: -0.5 becomes -1, not 0.
  const auto ix = static_cast<int64_t>(cx);
  const auto iy = static_cast<int64_t>(cy);
  // Smoothstep 3t² − 2t³ of the fraction: 0.5 stays 0.5 and 0.25 becomes 0.15625. Its slope is
  // zero at lattice points, so cells join without creases.
  const double tx = (fx - cx) * (fx - cx) * (3 - 2 * (fx - cx));
  const double ty = (fy - cy) * (fy - cy) * (3 - 2 * (fy - cy));
  const double a = Unit(CellHash(ix, iy, seed));
  const double b = Unit(CellHash(ix + 1, iy, seed));
  const double c = Unit(CellHash(ix, iy + 1, seed));
  const double d = Unit(CellHash(ix + 1, iy + 1, seed));
  // Bilinear blend of the four corner values; at tx = ty = 0 it is a, and at tx = ty = 1 it is d.
  return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
}

// Three octaves of noise, for terrain and woodland outlines.
double Fractal(double x, double y, double spacing, uint32_t seed) {
  // The weights sum to 1.0, so the result stays in [0, 1]; each octave halves the spacing and
  // takes the next seed.
  return 0.57 * Noise(x, y, spacing, seed) + 0.29 * Noise(x, y, spacing / 2, seed + 1) +
         0.14 * Noise(x, y, spacing / 4, seed + 2);
}

double Elevation(double x, double y) {
  // Runs from 0 to just under 480 m; both layers treat ground below 95 m as water.
  return 420 * Fractal(x, y, 6000, 11) + 60 * Noise(x, y, 900, 12);
}

// Distance in metres from the nearest line of a square grid of the given spacing.
double DistanceToGrid(double x, double y, double spacing) {
  // For x = 1000 and spacing 1609.344, round gives 1, so dx = 609.344.
  const double dx = std::abs(x - spacing * std::round(x / spacing));
  const double dy = std::abs(y - spacing * std::round(y / spacing));
  return std::min(dx, dy);
}

constexpr double kMile = 1609.344;

Rgb AerialPixel(double x, double y, double pixel) {
  const double grain = Unit(CellHash(static_cast<int64_t>(std::floor(x / 2)),
                                     static_cast<int64_t>(std::floor(y / 2)), 3));
  // Section roads on a one-mile grid, gravel-grey, at least a pixel wide.
  if (DistanceToGrid(x, y, kMile) < std::max(5.0, pixel * 0.6))
    return Shade({168, 162, 150}, 0.92 + 0.12 * grain);
  // The tests are ordered roads, then woodland, then water, then fields, so roads cross woods and
  // ponds.
  if (Fractal(x, y, 1500, 5) > 0.62) {  // woodland
    const double canopy = Noise(x, y, 12, 6);
    return Shade(Mix({34, 62, 30}, {72, 96, 48}, canopy), 0.85 + 0.25 * grain);
  }
  if (Elevation(x, y) < 95)  // ponds and streams in the low ground
    return Shade({46, 66, 74}, 0.95 + 0.08 * grain);
  // Fields: quarter-quarter sections with a crop each, ploughed in rows.
  const double field = kMile / 4;
  const auto fx = static_cast<int64_t>(std::floor(x / field));
  const auto fy = static_cast<int64_t>(std::floor(y / field));
  static const Rgb kCrops[] = {{96, 128, 58},   {128, 150, 72}, {150, 124, 84},
                               {176, 160, 110}, {112, 98, 70},  {82, 118, 54}};
  const uint32_t crop = CellHash(fx, fy, 7);
  Rgb colour = kCrops[crop % 6];
  // Bit 6 of the field's hash decides whether the ploughed rows run along x or along y.
  const double rows = (crop & 64) ? x : y;
  // sin(1.7·metres) repeats every 2π/1.7, about 3.7 m, giving the row stripes.
  colour = Shade(colour, 0.9 + 0.1 * std::sin(rows * 1.7));
  if (DistanceToGrid(x, y, field) < std::max(1.5, pixel * 0.3))  // hedges and field edges
    colour = Mix(colour, {60, 78, 44}, 0.7);
  return Shade(colour, 0.88 + 0.2 * grain + 0.1 * (Noise(x, y, 80, 8) - 0.5));
}

Rgb TopographicPixel(double x, double y, double pixel) {
  const Rgb paper{246, 243, 230};
  const double elevation = Elevation(x, y);
  Rgb colour = Fractal(x, y, 1500, 5) > 0.62 ? Rgb{204, 230, 190} : paper;
  if (elevation < 95)
    colour = {170, 212, 236};
  // Contour lines every 10 m, every fifth one heavier. The slope across one pixel tells
  // whether a contour passes through it.
  const double slope =
      std::abs(Elevation(x + pixel, y) - elevation) + std::abs(Elevation(x, y + pixel) - elevation);
  const double interval = 10;
  const double nearest = interval * std::round(elevation / interval);
  // Marks multiples of 50 m: a nearest contour of 150 gives fmod 0, while 160 gives 10.
  const bool index_line = std::fmod(std::abs(nearest), 5 * interval) < 0.5;
  const double half_width = slope * (index_line ? 0.9 : 0.5);
  // The 0.05 m floor keeps lines on flat ground, and water below 95 m gets no contours.
  if (elevation >= 95 && std::abs(elevation - nearest) < std::max(half_width, 0.05))
    colour = Mix(colour, {164, 104, 56}, index_line ? 1.0 : 0.8);
  if (DistanceToGrid(x, y, kMile) < std::max(6.0, pixel * 0.8))
    colour = {196, 40, 40};
  // A 4-mile grid shifted by 300 m and 500 m is drawn last, so its black lines cover everything
  // beneath.
  if (DistanceToGrid(x + 300, y + 500, 4 * kMile) < std::max(8.0, pixel * 1.2))
    colour = {30, 30, 30};
  return colour;
}

Rgb UrbanPixel(double x, double y, double pixel) {
  const double block = 120;
  if (DistanceToGrid(x, y, block) < std::max(9.0, pixel * 0.7)) {
    // Within 0.4 m of a street's centre, dashes appear where (x + y) mod 6 is below 3: 3 m
    // painted, 3 m bare.
    const bool marking = DistanceToGrid(x, y, block) < 0.4 && std::fmod(std::abs(x + y), 6) < 3;
    return marking ? Rgb{226, 220, 170} : Rgb{86, 88, 92};
  }
  if (DistanceToGrid(x, y, block) < 13)  // sidewalks
    return {178, 174, 166};
  const double lot = 30;
  const auto lx = static_cast<int64_t>(std::floor(x / lot));
  const auto ly = static_cast<int64_t>(std::floor(y / lot));
  const uint32_t kind = CellHash(lx, ly, 21);
  if (kind % 7 == 0)  // a park or a garden with trees
    return Mix({64, 112, 52}, {40, 82, 36}, Noise(x, y, 6, 22));
  static const Rgb kRoofs[] = {{168, 72, 58},  {120, 120, 126}, {214, 210, 200},
                               {146, 110, 80}, {92, 96, 112},   {190, 150, 110}};
  // Bits from 8 upward set a yard margin of 3 to 6 m around each 30 m lot.
  const double inset = 3 + (kind >> 8) % 4;
  const double ox = x - std::floor(x / lot) * lot;
  const double oy = y - std::floor(y / lot) * lot;
  if (ox < inset || oy < inset || ox > lot - inset || oy > lot - inset)
    return Mix({120, 132, 96}, {96, 104, 84}, Noise(x, y, 4, 23));  // yards
  const Rgb roof = kRoofs[kind % 6];
  // Bit 4 picks the axis of the roof ridge; the far half is shaded to 0.82.
  const bool ridge_side = ((kind >> 4) & 1) ? ox > lot / 2 : oy > lot / 2;
  return Shade(roof, ridge_side ? 0.82 : 1.0);
}

}  // namespace

std::span<const MapLayerDescription> MapLayerDescriptions() {
  static constexpr MapLayerDescription kLayers[] = {
      {MapLayer::kAerial, "doq", "Aerial photographs"},
      {MapLayer::kTopographic, "drg", "Topographic maps"},
      {MapLayer::kUrban, "UrbanArea", "Urban colour photographs"},
  };
  return kLayers;
}

std::optional<MapLayer> MapLayerNamed(std::string_view name) {
  for (const MapLayerDescription& description : MapLayerDescriptions()) {
    if (platform::net::EqualsIgnoringCase(name, description.name))
      return description.layer;
  }
  return std::nullopt;
}

void PaintRow(MapLayer layer, const MapWindow& window, int row, std::span<uint8_t> rgb) {
  const double pixel_x = (window.east - window.west) / window.width;
  const double pixel_y = (window.north - window.south) / window.height;
  // The larger pixel dimension is used, so minimum line widths hold in both directions.
  const double pixel = std::max(pixel_x, pixel_y);
  // Samples the row's centre: row 0 lies half a pixel below north.
  const double y = window.north - (row + 0.5) * pixel_y;
  for (int column = 0; column < window.width; ++column) {
    const double x = window.west + (column + 0.5) * pixel_x;
    Rgb colour{};
    switch (layer) {
      case MapLayer::kAerial:
        colour = AerialPixel(x, y, pixel);
        break;
      case MapLayer::kTopographic:
        colour = TopographicPixel(x, y, pixel);
        break;
      case MapLayer::kUrban:
        colour = UrbanPixel(x, y, pixel);
        break;
    }
    uint8_t* out = rgb.data() + static_cast<size_t>(column) * 3;
    // Clamped first because converting a double outside 0..255 to uint8_t is undefined.
    out[0] = static_cast<uint8_t>(std::clamp(colour.r, 0.0, 255.0));
    out[1] = static_cast<uint8_t>(std::clamp(colour.g, 0.0, 255.0));
    out[2] = static_cast<uint8_t>(std::clamp(colour.b, 0.0, 255.0));
  }
}

}  // namespace services
