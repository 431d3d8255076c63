// Draws the pictures and the clip that the libraries carry, into resources/:
//   draw_resources RESOURCES_DIRECTORY
// Everything is drawn from code, so the pictures can be changed and redrawn at will.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <string>

#include "outside/cli/command_line.h"
#include "platform/base/files.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/image_file.h"
#include "tools/resource_art/avi_writer.h"

namespace {

using namespace platform::gfx;

// An Arial font of the given cell height; 400 is the normal weight, and 700, used for the titles,
// is bold.
std::shared_ptr<const Font> ArialFont(int cell, int weight = 400) {
  return Font::Create({"Arial", cell, weight}, nullptr);
}

// A small deterministic generator, so that redrawing gives the same pictures.
class Dice {
 public:
  explicit Dice(uint32_t seed) : state_(seed) {}
  // One linear congruential step, taken modulo 2^32 through unsigned wrap-around. The low 8 bits
  // repeat quickly, so they are dropped before the value is reduced to 0 .. limit - 1, and limit
  // must be positive. Every picture depends on the exact sequence of calls, so adding or
  // reordering a Next call changes everything drawn after it from the same seed.
  int Next(int limit) {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<int>((state_ >> 8) % static_cast<uint32_t>(limit));
  }

 private:
  uint32_t state_;
};

// Row by row, t runs from 0 on the first row to 255 on the last, so both ends get exactly the
// given colours. Example: in a band of 110 rows, row 55 has t = 55 × 255 / 109 = 128, and red
// mixed from 20 and 150 gives (20 × 127 + 150 × 128) / 255 = 85. A band of one row gets the top
// colour.
void VerticalGradient(DeviceContext& dc, const Rect& rect, ColorRef top, ColorRef bottom) {
  for (int y = rect.top; y < rect.bottom; ++y) {
    const int t = rect.height() > 1 ? (y - rect.top) * 255 / (rect.height() - 1) : 0;
    const auto mix = [t](uint8_t a, uint8_t b) {
      return static_cast<uint8_t>((a * (255 - t) + b * t) / 255);
    };
    dc.FillRect({rect.left, y, rect.right, y + 1},
                Rgb(mix(RedOf(top), RedOf(bottom)), mix(GreenOf(top), GreenOf(bottom)),
                    mix(BlueOf(top), BlueOf(bottom))));
  }
}

// The dark copy, one pixel down and right, is drawn first so that the coloured text lands on top
// of it. Transparent mode keeps the background showing between the glyphs. The context keeps these
// settings and the final text colour afterwards.
void ShadowedText(DeviceContext& dc, int x, int y, std::string_view text, ColorRef color) {
  dc.SetBkMode(BackgroundMode::kTransparent);
  dc.SetTextColor(Rgb(20, 30, 40));
  dc.TextOut(x + 1, y + 1, text);
  dc.SetTextColor(color);
  dc.TextOut(x, y, text);
}

// Centres by the text's extent in the currently selected font, so a font must be selected first.
// Text wider than width starts at a negative x.
void CentredText(DeviceContext& dc, int width, int y, std::string_view text, ColorRef color) {
  ShadowedText(dc, (width - dc.GetTextExtent(text).cx) / 2, y, text, color);
}

// Fields seen from above: patches of crops and woods crossed by two roads.
void AerialPatchwork(DeviceContext& dc, const Rect& area, uint32_t seed) {
  static constexpr ColorRef kCrops[] = {Rgb(104, 128, 64),  Rgb(142, 150, 86), Rgb(80, 110, 58),
                                        Rgb(170, 152, 104), Rgb(122, 140, 76), Rgb(60, 92, 48)};
  Dice dice(seed);
  // Rows 12 to 29 pixels high are cut into patches 16 to 49 pixels wide, each in one of the six
  // crops. The last patch of a row, and the last row, may run past area's right and bottom edges.
  for (int y = area.top; y < area.bottom;) {
    const int h = 12 + dice.Next(18);
    for (int x = area.left; x < area.right;) {
      const int w = 16 + dice.Next(34);
      const ColorRef crop = kCrops[dice.Next(6)];
      dc.FillRect({x, y, x + w, y + h}, crop);
      // Furrows lie on every third row, starting two rows below the patch top, at nine tenths of
      // the crop's brightness.
      for (int row = y + 2; row < y + h; row += 3) {  // furrows
        dc.FillRect({x, row, x + w, row + 1}, Rgb(static_cast<uint8_t>(RedOf(crop) * 9 / 10),
                                                  static_cast<uint8_t>(GreenOf(crop) * 9 / 10),
                                                  static_cast<uint8_t>(BlueOf(crop) * 9 / 10)));
      }
      x += w;
    }
    y += h;
  }
  // The roads are drawn after the patches so that they cross them: a vertical road 4 pixels wide a
  // third of the way across, and a horizontal one 3 pixels high halfway down.
  const int road = area.left + area.width() / 3;
  dc.FillRect({road, area.top, road + 4, area.bottom}, Rgb(200, 196, 184));
  dc.FillRect(
      {area.left, area.top + area.height() / 2, area.right, area.top + area.height() / 2 + 3},
      Rgb(190, 186, 176));
}

// Streets and blocks of a town, with a route drawn across.
void StreetMap(DeviceContext& dc, const Rect& area) {
  dc.FillRect(area, Rgb(242, 238, 226));
  // A fixed seed of 11, so every street map has the same parks.
  Dice dice(11);
  // Cells are 34 by 26 pixels, and about one in five gets a park. Each park is inset to end before
  // the streets drawn next, which start 32 and 24 pixels into each cell.
  for (int y = area.top; y < area.bottom; y += 26) {
    for (int x = area.left; x < area.right; x += 34) {
      if (dice.Next(5) == 0)
        dc.FillRect({x + 4, y + 4, x + 30, y + 22}, Rgb(196, 224, 176));
    }
  }
  for (int y = area.top + 24; y < area.bottom; y += 26) {
    dc.FillRect({area.left, y, area.right, y + 3}, Rgb(255, 255, 255));
  }
  for (int x = area.left + 32; x < area.right; x += 34) {
    dc.FillRect({x, area.top, x + 3, area.bottom}, Rgb(255, 255, 255));
  }
  // The fifth horizontal street, widened to 6 pixels and coloured as a highway.
  const int highway = area.top + 24 + 26 * 4;
  dc.FillRect({area.left, highway - 1, area.right, highway + 5}, Rgb(250, 204, 96));
  // The route: along the highway, then down a street.
  dc.FillRect({area.left + 32, highway, area.left + 32 + 34 * 4 + 3, highway + 3},
              Rgb(40, 90, 220));
  // The route turns down the sixth vertical street, at 32 + 34 × 4 = 168 pixels from the left, and
  // stops 20 pixels above the bottom.
  dc.FillRect({area.left + 32 + 34 * 4, highway, area.left + 32 + 34 * 4 + 3, area.bottom - 20},
              Rgb(40, 90, 220));
  dc.SelectPen({true, 1, Rgb(20, 20, 20)});
  dc.SelectBrush({false, Rgb(40, 180, 60)});
  // The green dot marks the route's start on the highway at its left end; the red dot marks its
  // end near the bottom.
  dc.Ellipse({area.left + 27, highway - 4, area.left + 39, highway + 8});
  dc.SelectBrush({false, Rgb(220, 40, 40)});
  dc.Ellipse({area.left + 32 + 34 * 4 - 5, area.bottom - 26, area.left + 32 + 34 * 4 + 8,
              area.bottom - 13});
}

// Every picture and clip frame is a 24-bit bitmap, the depth FrameBits passes through without
// converting.
Bitmap Canvas(int width, int height) {
  return *Bitmap::Create(width, height, 24);
}

Bitmap SkyplateSplash() {
  Bitmap bitmap = Canvas(269, 260);
  DeviceContext dc(bitmap);
  // Layers are painted back to front. The sky fills the top 110 rows and the fields lie below it,
  // with the titles over the sky. A dark band then covers the lowest 34 rows of fields under the
  // bottom text, and the frame comes last.
  VerticalGradient(dc, {0, 0, 269, 110}, Rgb(20, 60, 130), Rgb(150, 196, 236));
  AerialPatchwork(dc, {0, 110, 269, 260}, 3);
  dc.SelectFont(ArialFont(40, 700));
  CentredText(dc, 269, 22, "Aerolith", Rgb(255, 255, 255));
  dc.SelectFont(ArialFont(14));
  CentredText(dc, 269, 70, "Aerial imagery for MapInfo Professional", Rgb(255, 255, 255));
  dc.FillRect({0, 226, 269, 260}, Rgb(24, 40, 64));
  dc.SelectFont(ArialFont(13));
  CentredText(dc, 269, 230, "Quillmark Software", Rgb(230, 236, 244));
  CentredText(dc, 269, 244, "Version 3.0", Rgb(180, 196, 220));
  dc.FrameRect({0, 0, 269, 260}, Rgb(24, 40, 64));
  return bitmap;
}

Bitmap RoutewellSplash() {
  Bitmap bitmap = Canvas(269, 260);
  DeviceContext dc(bitmap);
  // The street map fills the whole picture. The header band then covers its top 86 rows, so the
  // titles sit on plain colour.
  StreetMap(dc, {0, 0, 269, 260});
  dc.FillRect({0, 0, 269, 86}, Rgb(36, 52, 84));
  dc.SelectFont(ArialFont(40, 700));
  CentredText(dc, 269, 10, "Cartocrate", Rgb(255, 255, 255));
  dc.SelectFont(ArialFont(13));
  CentredText(dc, 269, 56, "Street maps, routes and geocoding", Rgb(230, 236, 244));
  CentredText(dc, 269, 70, "for MapInfo Professional", Rgb(230, 236, 244));
  dc.FillRect({0, 232, 269, 260}, Rgb(36, 52, 84));
  CentredText(dc, 269, 238, "Quillmark Software  -  Version 3.0", Rgb(230, 236, 244));
  dc.FrameRect({0, 0, 269, 260}, Rgb(36, 52, 84));
  return bitmap;
}

// The first character of name is drawn large above the full name. aerial picks sky and fields with
// seed 5; otherwise the picture is the street map under a dark band.
Bitmap ProductPicture(std::string_view name, bool aerial) {
  Bitmap bitmap = Canvas(99, 203);
  DeviceContext dc(bitmap);
  if (aerial) {
    VerticalGradient(dc, {0, 0, 99, 90}, Rgb(20, 60, 130), Rgb(150, 196, 236));
    AerialPatchwork(dc, {0, 90, 99, 203}, 5);
  } else {
    StreetMap(dc, {0, 0, 99, 203});
    dc.FillRect({0, 0, 99, 90}, Rgb(36, 52, 84));
  }
  dc.SelectFont(ArialFont(60, 700));
  CentredText(dc, 99, 12, name.substr(0, 1), Rgb(255, 255, 255));
  dc.SelectFont(ArialFont(14, 700));
  CentredText(dc, 99, 70, name, Rgb(255, 255, 255));
  dc.FrameRect({0, 0, 99, 203}, Rgb(24, 40, 64));
  return bitmap;
}

// The side panel of the purchase dialog: sky above, a strip of aerial imagery, the product name.
Bitmap PurchasePanel() {
  Bitmap bitmap = Canvas(128, 318);
  DeviceContext dc(bitmap);
  VerticalGradient(dc, {0, 0, 128, 150}, Rgb(20, 60, 130), Rgb(150, 196, 236));
  // Seed 7 is also used by DoqSample, so both start from the same dice sequence.
  AerialPatchwork(dc, {0, 150, 128, 318}, 7);
  dc.SelectFont(ArialFont(24, 700));
  CentredText(dc, 128, 24, "Aerolith", Rgb(255, 255, 255));
  dc.SelectFont(ArialFont(20, 700));
  CentredText(dc, 128, 54, "Plus", Rgb(250, 220, 60));
  dc.SelectFont(ArialFont(12));
  CentredText(dc, 128, 98, "Premium imagery", Rgb(255, 255, 255));
  dc.FrameRect({0, 0, 128, 318}, Rgb(24, 40, 64));
  return bitmap;
}

// The sample pictures of the default map view dialog: 78 by 51 pixels, which with the sunken
// frame fill the 55 by 34 dialog units the dialog gives them.
constexpr int kSampleWidth = 78;
constexpr int kSampleHeight = 51;

// Black and white aerial photograph: the patchwork in shades of grey.
Bitmap DoqSample() {
  Bitmap bitmap = Canvas(kSampleWidth, kSampleHeight);
  {
    DeviceContext dc(bitmap);
    AerialPatchwork(dc, {0, 0, kSampleWidth, kSampleHeight}, 7);
  }
  for (int y = 0; y < kSampleHeight; ++y) {
    for (int x = 0; x < kSampleWidth; ++x) {
      const ColorRef c = bitmap.GetPixel(x, y);
      // The grey weights red, green and blue at 30, 59 and 11 percent, and multiplying by five
      // quarters then brightens it. The result fits in a byte only while the weighted value is at
      // most 204. The lightest colour here, the road at (200, 196, 184), gives 195 and then 243.
      const auto grey =
          static_cast<uint8_t>((RedOf(c) * 30 + GreenOf(c) * 59 + BlueOf(c) * 11) / 100 * 5 / 4);
      bitmap.SetPixel(x, y, Rgb(grey, grey, grey));
    }
  }
  return bitmap;
}

// Topographic map: contour rings of a hill, a wood, a river and a road on pale paper.
Bitmap DrgSample() {
  Bitmap bitmap = Canvas(kSampleWidth, kSampleHeight);
  DeviceContext dc(bitmap);
  // Paper comes first, then a wood ellipse that runs off the left and bottom edges.
  dc.FillRect({0, 0, kSampleWidth, kSampleHeight}, Rgb(240, 236, 218));
  dc.SelectPen({false});
  dc.SelectBrush({false, Rgb(200, 226, 180)});
  dc.Ellipse({-10, 28, 30, 60});
  dc.SelectBrush({true});
  // Five rings, each inset 5 pixels on the left, 4 at the top and right and 3 at the bottom. They
  // tighten towards a point near (54, 24); the last ring spans 50 to 58 across and 20 to 28 down.
  for (int ring = 0; ring < 5; ++ring) {
    dc.SelectPen({true, 1, Rgb(170, 110, 60)});
    dc.Ellipse({30 + ring * 5, 4 + ring * 4, 74 - ring * 4, 40 - ring * 3});
  }
  // The river and the road are 2-pixel polylines drawn last, so they cross the contours.
  dc.SelectPen({true, 2, Rgb(60, 120, 210)});
  const Point river[] = {{0, 10}, {12, 16}, {20, 30}, {34, 40}, {50, 44}, {78, 48}};
  dc.Polyline(river);
  dc.SelectPen({true, 2, Rgb(200, 40, 40)});
  const Point road[] = {{8, 51}, {14, 34}, {24, 20}, {40, 0}};
  dc.Polyline(road);
  return bitmap;
}

// Urban colour photograph: roofs, streets and trees of a town block.
Bitmap UrbanSample() {
  static constexpr ColorRef kRoofs[] = {Rgb(176, 84, 64), Rgb(150, 150, 156), Rgb(200, 120, 90),
                                        Rgb(110, 110, 118), Rgb(222, 210, 190)};
  Bitmap bitmap = Canvas(kSampleWidth, kSampleHeight);
  DeviceContext dc(bitmap);
  dc.FillRect({0, 0, kSampleWidth, kSampleHeight}, Rgb(96, 96, 92));
  Dice dice(17);
  // Blocks of 17 by 14 pixels on a grid of 20 by 17 leave grey streets 3 pixels wide. The random
  // offsets keep each 6 by 5 roof within x + 1 .. x + 16 and y + 1 .. y + 12, and keep the 4-pixel
  // tree inside its block.
  for (int y = 2; y < kSampleHeight; y += 17) {
    for (int x = 2; x < kSampleWidth; x += 20) {
      dc.FillRect({x, y, x + 17, y + 14}, Rgb(120, 150, 90));
      for (int house = 0; house < 3; ++house) {
        const int hx = x + 1 + dice.Next(10);
        const int hy = y + 1 + dice.Next(7);
        dc.FillRect({hx, hy, hx + 6, hy + 5}, kRoofs[dice.Next(5)]);
      }
      dc.SelectPen({false});
      dc.SelectBrush({false, Rgb(50, 100, 40)});
      const int tx = x + dice.Next(14);
      const int ty = y + dice.Next(11);
      dc.Ellipse({tx, ty, tx + 4, ty + 4});
    }
  }
  return bitmap;
}

// An oval that RegionSample draws in one flat colour.
struct Landmass {
  Rect oval;
  ColorRef color;
};

// A premium region: land on sea, with the region's name along the bottom.
constexpr ColorRef kLand = Rgb(104, 150, 76);
constexpr ColorRef kIce = Rgb(230, 236, 240);

// The sea is shaded from lighter at the top to darker at the bottom. The ovals are drawn in list
// order, so later ones cover earlier ones, and the name is centred 13 pixels above the bottom.
Bitmap RegionSample(std::initializer_list<Landmass> land, std::string_view name) {
  Bitmap bitmap = Canvas(kSampleWidth, kSampleHeight);
  DeviceContext dc(bitmap);
  VerticalGradient(dc, {0, 0, kSampleWidth, kSampleHeight}, Rgb(40, 90, 160), Rgb(20, 60, 120));
  dc.SelectPen({false});
  for (const Landmass& mass : land) {
    dc.SelectBrush({false, mass.color});
    dc.Ellipse(mass.oval);
  }
  dc.SelectFont(ArialFont(11, 700));
  CentredText(dc, kSampleWidth, kSampleHeight - 13, name, Rgb(255, 255, 255));
  return bitmap;
}

// A globe disc with a light rim on a dark background, with green and tan ovals drawn over it as
// land.
Bitmap WorldSample() {
  Bitmap bitmap = Canvas(kSampleWidth, kSampleHeight);
  DeviceContext dc(bitmap);
  dc.FillRect({0, 0, kSampleWidth, kSampleHeight}, Rgb(12, 18, 40));
  dc.SelectPen({true, 1, Rgb(140, 180, 230)});
  dc.SelectBrush({false, Rgb(40, 100, 180)});
  dc.Ellipse({16, 1, 62, 47});
  dc.SelectPen({false});
  dc.SelectBrush({false, Rgb(96, 150, 70)});
  dc.Ellipse({22, 8, 38, 24});
  dc.Ellipse({30, 24, 40, 42});
  dc.SelectBrush({false, Rgb(170, 150, 100)});
  dc.Ellipse({42, 10, 58, 22});
  dc.Ellipse({44, 22, 54, 36});
  return bitmap;
}

// A small globe turning, with a satellite passing over it.
platform::ui::AviClip ProgressClip() {
  // Ten frames, each its own bitmap of the clip's 20 by 14 size, which WriteAviClip expects of
  // every frame.
  platform::ui::AviClip clip{20, 14, 66667, {}};
  for (int frame = 0; frame < 10; ++frame) {
    Bitmap bitmap = Canvas(20, 14);
    DeviceContext dc(bitmap);
    dc.FillRect({0, 0, 20, 14}, Rgb(255, 0, 255));  // the transparent colour
    dc.SelectPen({true, 1, Rgb(20, 50, 110)});
    dc.SelectBrush({false, Rgb(70, 130, 210)});
    dc.Ellipse({3, 1, 16, 14});
    // The meridian ellipse spans from min(m, 18 - m) to max(m, 18 - m) + 1. Frame 0 gives x 4 to
    // 15, frame 5 narrows to 9 to 10, and frame 9 widens back to 5 to 14, which reads as the globe
    // turning.
    const int meridian = 4 + frame;  // sweeps across the globe
    dc.SelectBrush({true});
    dc.SelectPen({true, 1, Rgb(150, 210, 140)});
    dc.Ellipse({std::min(meridian, 18 - meridian), 2, std::max(meridian, 18 - meridian) + 1, 13});
    // The satellite starts one pixel in: the first frame's top-left pixel is the key colour,
    // which the animation control shows as the dialog's background (ACS_TRANSPARENT).
    const int satellite = 1 + frame * 2;
    // The satellite moves 2 pixels a frame along the top edge, from x 1 in the first frame to 19
    // in the last.
    dc.FillRect({satellite, 0, satellite + 2, 2}, Rgb(250, 220, 60));
    clip.frames.push_back(std::move(bitmap));
  }
  return clip;
}

// A car driving along a road from one stop to the next.
platform::ui::AviClip RouteClip() {
  constexpr int kWidth = 64;
  constexpr int kHeight = 24;
  // Twelve frames of 64 by 24 pixels.
  platform::ui::AviClip clip{kWidth, kHeight, 83333, {}};
  for (int frame = 0; frame < 12; ++frame) {
    Bitmap bitmap = Canvas(kWidth, kHeight);
    DeviceContext dc(bitmap);
    dc.FillRect({0, 0, kWidth, kHeight}, Rgb(255, 0, 255));  // the transparent colour
    dc.FillRect({4, 14, kWidth - 4, 19}, Rgb(90, 90, 100));  // the road
    // Dashes 4 pixels long, every 8 pixels along the road's middle, from x 8 up to 48.
    for (int dash = 8; dash < kWidth - 8; dash += 8)
      dc.FillRect({dash, 16, dash + 4, 17}, Rgb(250, 250, 250));
    dc.SelectPen({true, 1, Rgb(20, 90, 30)});
    dc.SelectBrush({false, Rgb(60, 180, 80)});
    dc.Ellipse({2, 3, 10, 11});  // the stops
    dc.Ellipse({kWidth - 10, 3, kWidth - 2, 11});
    // The car moves 4 pixels a frame, its left edge going from 6 to 50. In the last frame its
    // 10-pixel body ends at 60, over the right stop.
    const int car = 6 + frame * 4;
    dc.FillRect({car, 10, car + 10, 15}, Rgb(40, 80, 200));
    dc.FillRect({car + 2, 7, car + 8, 10}, Rgb(150, 190, 240));
    dc.FillRect({car + 1, 15, car + 3, 17}, Rgb(20, 20, 20));
    dc.FillRect({car + 7, 15, car + 9, 17}, Rgb(20, 20, 20));
    clip.frames.push_back(std::move(bitmap));
  }
  return clip;
}

// A drive-time zone growing around its start.
platform::ui::AviClip DriveTimeClip() {
  constexpr int kWidth = 64;
  constexpr int kHeight = 24;
  platform::ui::AviClip clip{kWidth, kHeight, 100000, {}};
  for (int frame = 0; frame < 10; ++frame) {
    Bitmap bitmap = Canvas(kWidth, kHeight);
    DeviceContext dc(bitmap);
    dc.FillRect({0, 0, kWidth, kHeight}, Rgb(255, 0, 255));  // the transparent colour
    // The zone grows 3 pixels on each side per frame, and its half-height is a third of reach plus
    // one. Frame 0 spans x 26 to 38 and y 9 to 15. Frame 9, with reach 33, spans x -1 to 65 and y
    // 0 to 24, past both side edges.
    const int reach = 6 + frame * 3;
    dc.SelectPen({true, 1, Rgb(110, 40, 140)});
    dc.SelectBrush({false, Rgb(200, 160, 220)});
    dc.Ellipse({32 - reach, 12 - reach / 3 - 1, 32 + reach, 12 + reach / 3 + 1});
    // The road and the start are drawn after the zone so that they stay visible on top of it.
    dc.FillRect({1, 11, kWidth - 1, 13}, Rgb(90, 90, 100));  // the road through it
    dc.FillRect({30, 10, 34, 14}, Rgb(40, 80, 200));         // the start
    clip.frames.push_back(std::move(bitmap));
  }
  return clip;
}

// Reports the path and SaveImageFile's error on standard error and returns false, so main's chain
// can stop.
bool Save(const Bitmap& bitmap, const std::string& path) {
  std::string error;
  if (SaveImageFile(bitmap, path, &error))
    return true;
  std::cerr << "draw_resources: " << path << ": " << error << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string resources;
  CLI::App app(
      "Draws the pictures and clips the libraries carry (splash screens, product "
      "pictures, the progress animation) into the resources folder.",
      "draw_resources");
  cli::UseHelpLayout(app);
  // ExistingDirectory rejects a missing folder during parsing, before anything is drawn.
  app.add_option("resources", resources, "the resources folder of the source tree")
      ->type_name("RESOURCES_DIRECTORY")
      ->required()
      ->check(CLI::ExistingDirectory);
  if (const auto exit = cli::Parse(app, argc, argv))
    return *exit;
  const std::string root = resources + "/";
  const std::string clip = resource_art::WriteAviClip(ProgressClip());
  // The && chain stops at the first failure, so later files are neither drawn nor written, and the
  // exit status is 1.
  const bool saved =
      Save(SkyplateSplash(), root + "skyplate/bitmaps/splash.bmp") &&
      Save(ProductPicture("Aerolith", true), root + "skyplate/bitmaps/product.bmp") &&
      Save(PurchasePanel(), root + "skyplate/bitmaps/purchase.bmp") &&
      Save(DoqSample(), root + "skyplate/bitmaps/doq.bmp") &&
      Save(DrgSample(), root + "skyplate/bitmaps/drg.bmp") &&
      Save(UrbanSample(), root + "skyplate/bitmaps/urban_area.bmp") &&
      Save(RegionSample(
               {{{4, 4, 44, 30}, kLand}, {{20, 22, 40, 42}, kLand}, {{40, 0, 60, 10}, kIce}},
               "N. America"),
           root + "skyplate/bitmaps/north_america.bmp") &&
      Save(RegionSample({{{30, 4, 44, 36}, kLand}, {{18, 10, 28, 22}, kLand}}, "U. Kingdom"),
           root + "skyplate/bitmaps/united_kingdom.bmp") &&
      Save(RegionSample({{{10, 6, 70, 36}, kLand}, {{4, 20, 24, 38}, kLand}}, "W. Europe"),
           root + "skyplate/bitmaps/western_europe.bmp") &&
      Save(WorldSample(), root + "skyplate/bitmaps/world.bmp") &&
      Save(RoutewellSplash(), root + "routewell/bitmaps/splash.bmp") &&
      Save(ProductPicture("Cartocrate", false), root + "routewell/bitmaps/product.bmp") &&
      platform::WriteFileAtomically(root + "skyplate/clips/progress.avi", clip) &&
      platform::WriteFileAtomically(root + "routewell/clips/route.avi",
                                    resource_art::WriteAviClip(RouteClip())) &&
      platform::WriteFileAtomically(root + "routewell/clips/drivetime.avi",
                                    resource_art::WriteAviClip(DriveTimeClip()));
  return saved ? 0 : 1;
}
