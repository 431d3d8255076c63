/*
 * Resolves a FontSpec to a font file, trying fontconfig first and a fixed Liberation Sans path
 * otherwise. It opens that file with FreeType, derives pixel metrics from the face's OS/2 table,
 * and draws ANSI text by blending cached glyph coverage into a bitmap. Create caches fonts under a
 * key built from every spec field, so equal specs share one object. A single global mutex
 * serialises the FreeType calls that create and destroy faces. Each Face has its own mutex
 * guarding its glyph cache, and TextWidth and Draw hold it for the whole string.
 */
#include "platform/gfx/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/gfx/ansi.h"

namespace platform::gfx {
namespace {

// Faces the original system asks for, and the installed face with the same metrics.
std::string InstalledFamily(const std::string& face) {
  static const std::array<std::pair<const char*, const char*>, 9> kAliases{{
      {"arial", "Liberation Sans"},
      {"ms shell dlg", "Liberation Sans"},
      {"ms shell dlg 2", "Liberation Sans"},
      {"ms sans serif", "Liberation Sans"},
      {"microsoft sans serif", "Liberation Sans"},
      {"tahoma", "Liberation Sans"},
      {"segoe ui", "Liberation Sans"},
      {"times new roman", "Liberation Serif"},
      {"courier new", "Liberation Mono"},
  }};
  // The name is folded to lower case so that "ARIAL" matches too; an unknown face passes through
  // unchanged, and an empty one becomes Liberation Sans.
  std::string folded = face;
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [alias, family] : kAliases) {
    if (folded == alias)
      return family;
  }
  return face.empty() ? "Liberation Sans" : face;
}

struct FontFile {
  std::string path;
  int index = 0;
};

std::optional<FontFile> FindWithFontconfig(const FontSpec& spec) {
  static std::once_flag init;
  static bool available = false;
  // FcInit runs once per process. If it fails, every lookup returns nullopt and Create falls back
  // to KnownLiberationSans.
  std::call_once(init, [] { available = FcInit() == FcTrue; });
  if (!available)
    return std::nullopt;
  const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                        &FcPatternDestroy);
  const std::string family = InstalledFamily(spec.face);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(spec.weight));
  FcPatternAddInteger(pattern.get(), FC_SLANT, spec.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // The config and default substitutions fill in the fields FcFontMatch needs; the match is the
  // closest installed face, which need not be the family asked for.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
      FcFontMatch(nullptr, pattern.get(), &result), &FcPatternDestroy);
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
    return std::nullopt;
  }
  int index = 0;
  // FC_INDEX selects the face within a collection file; if it is absent, index stays 0.
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  return FontFile{reinterpret_cast<const char*>(file), index};
}

// Where Debian puts Liberation Sans, for machines without a working fontconfig.
FontFile KnownLiberationSans(const FontSpec& spec) {
  // Weights of 600 and above count as bold, so 700 gives "Bold" and 400 gives "Regular".
  const bool bold = spec.weight >= 600;
  const char* style = bold && spec.italic ? "BoldItalic"
                      : bold              ? "Bold"
                      : spec.italic       ? "Italic"
                                          : "Regular";
  return {std::string("/usr/share/fonts/truetype/liberation/LiberationSans-") + style + ".ttf", 0};
}

FT_Library FreeType() {
  // Initialised once; it stays nullptr when FreeType cannot start, and Create then reports no
  // usable face.
  static FT_Library library = [] {
    FT_Library created = nullptr;
    return FT_Init_FreeType(&created) == 0 ? created : nullptr;
  }();
  return library;
}

std::mutex& FreeTypeMutex() {
  static std::mutex mutex;
  return mutex;
}

struct Glyph {
  int advance = 0;
  int left = 0;  // from the pen position to the first column
  int top = 0;   // from the baseline up to the first row
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> coverage;  // rows * width, 0 to 255
};

void BlendPixel(Bitmap& target, const Rect& clip, int x, int y, ColorRef color, unsigned coverage) {
  // Pixels outside the bitmap are checked first, then pixels outside the clip; zero coverage
  // leaves the pixel untouched.
  if (coverage == 0 || !target.Contains(x, y))
    return;
  if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom)
    return;
  // A palette image has no shades in between: a pixel is either the text's or left alone.
  if (target.has_palette()) {
    if (coverage >= 128)
      target.SetPixel(x, y, color);
    return;
  }
  if (coverage >= 255) {
    target.SetPixel(x, y, color);
    return;
  }
  // Linear blend with rounding: at coverage 128, mixing from 0 to 255 gives (255 * 128 + 127) /
  // 255 = 128.
  const ColorRef old = target.GetPixel(x, y);
  const auto mix = [coverage](uint8_t from, uint8_t to) {
    return static_cast<uint8_t>((from * (255 - coverage) + to * coverage + 127) / 255);
  };
  target.SetPixel(x, y,
                  Rgb(mix(RedOf(old), RedOf(color)), mix(GreenOf(old), GreenOf(color)),
                      mix(BlueOf(old), BlueOf(color))));
}

void FillRow(Bitmap& target, const Rect& clip, int x0, int x1, int y, int thickness,
             ColorRef color) {
  // Solid rows from y through y + thickness - 1, blended at full coverage so they obey the same
  // clip as the glyphs.
  for (int row = y; row < y + thickness; ++row) {
    for (int x = x0; x < x1; ++x)
      BlendPixel(target, clip, x, row, color, 255);
  }
}

}  // namespace

// Owns the FreeType face and that face's glyph cache. The destructor takes the global FreeType
// mutex because face creation and destruction share the library handle.
struct Font::Face {
  FT_Face face = nullptr;
  double scale = 0;  // pixels per font unit
  int underline_offset = 0;
  int underline_thickness = 1;
  int strike_offset = 0;
  int strike_thickness = 1;
  mutable std::mutex mutex;
  mutable std::unordered_map<char32_t, Glyph> glyphs;

  ~Face() {
    std::lock_guard lock(FreeTypeMutex());
    if (face != nullptr)
      FT_Done_Face(face);
  }

  // The caller must hold mutex. A glyph is loaded and rendered on its first request. A failed load
  // caches an empty glyph with zero advance, so it is not tried again. The advance is 26.6 fixed
  // point rounded to whole pixels: 1000 becomes (1000 + 32) >> 6 = 16.
  const Glyph& GlyphOf(char32_t code) const {
    const auto found = glyphs.find(code);
    if (found != glyphs.end())
      return found->second;
    Glyph glyph;
    if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
      const FT_GlyphSlot slot = face->glyph;
      glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
      glyph.left = slot->bitmap_left;
      glyph.top = slot->bitmap_top;
      glyph.width = static_cast<int>(slot->bitmap.width);
      glyph.rows = static_cast<int>(slot->bitmap.rows);
      glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
      for (int row = 0; row < glyph.rows; ++row) {
        // Rows are copied one at a time because FreeType's pitch can exceed the bitmap width.
        const uint8_t* source = slot->bitmap.buffer + row * slot->bitmap.pitch;
        std::copy(source, source + glyph.width,
                  glyph.coverage.begin() + static_cast<ptrdiff_t>(row) * glyph.width);
      }
    }
    return glyphs.emplace(code, std::move(glyph)).first->second;
  }
};

Font::Font(FontSpec spec, std::string file, std::unique_ptr<Face> face)
    : spec_(std::move(spec)), file_(std::move(file)), face_(std::move(face)) {}

Font::~Font() = default;

std::shared_ptr<const Font> Font::Create(const FontSpec& spec, std::string* error) {
  static std::mutex cache_mutex;
  static std::map<std::string, std::shared_ptr<const Font>> cache;
  // The key includes every spec field, so specs differing only in, say, underline get separate
  // fonts.
  const std::string key = spec.face + "|" + std::to_string(spec.height) + "|" +
                          std::to_string(spec.weight) + "|" + std::to_string(spec.italic) +
                          std::to_string(spec.underline) + std::to_string(spec.strike_out);
  std::lock_guard cache_lock(cache_mutex);
  if (const auto found = cache.find(key); found != cache.end())
    return found->second;

  // KnownLiberationSans is evaluated even when fontconfig succeeds, but its path is used only when
  // fontconfig finds nothing.
  const FontFile file = FindWithFontconfig(spec).value_or(KnownLiberationSans(spec));
  auto face = std::make_unique<Face>();
  {
    std::lock_guard lock(FreeTypeMutex());
    // On failure the function returns nullptr and caches nothing, so a later request tries again.
    if (FreeType() == nullptr ||
        FT_New_Face(FreeType(), file.path.c_str(), file.index, &face->face) != 0) {
      face->face = nullptr;
      if (error != nullptr) {
        *error = "no usable font face for \"" + spec.face + "\" (tried " + file.path + ")";
      }
      return nullptr;
    }
  }
  FT_Face ft = face->face;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  // Windows ascent and descent come from the OS/2 table when it exists, otherwise from FreeType's
  // ascender and descender.
  const double units = ft->units_per_EM > 0 ? ft->units_per_EM : 2048.0;
  const double win_ascent = os2 != nullptr ? os2->usWinAscent : ft->ascender;
  const double win_descent = os2 != nullptr ? os2->usWinDescent : -ft->descender;
  const int cell = spec.height != 0 ? spec.height : 12;
  // A positive cell is scaled so that win ascent plus descent fills it: with 2048 units and ascent
  // plus descent of 2288, a 16-pixel cell gives an em of about 14.3 pixels. A negative height is
  // the em itself, so -12 gives 12.
  const double em_pixels = cell > 0 ? cell * units / (win_ascent + win_descent) : -cell;
  // At 72 dpi one point is one pixel, so the em in pixels is passed as 26.6 fixed point (times
  // 64).
  FT_Set_Char_Size(ft, 0, static_cast<FT_F26Dot6>(std::lround(em_pixels * 64)), 72, 72);
  face->scale = em_pixels / units;

  auto font = std::shared_ptr<Font>(new Font(spec, file.path, std::move(face)));
  Face& f = *font->face_;
  TextMetrics& metrics = font->metrics_;
  metrics.ascent = static_cast<int>(std::lround(win_ascent * f.scale));
  // For a positive cell, descent is cell minus ascent, so height equals the requested cell
  // exactly; otherwise the scaled descent is used.
  metrics.descent =
      cell > 0 ? cell - metrics.ascent : static_cast<int>(std::lround(win_descent * f.scale));
  metrics.height = metrics.ascent + metrics.descent;
  metrics.average_char_width = os2 != nullptr
                                   ? static_cast<int>(std::lround(os2->xAvgCharWidth * f.scale))
                                   : std::max(1, metrics.height / 2);
  const auto pixels = [&f](double units_value) {
    return static_cast<int>(std::lround(units_value * f.scale));
  };
  // FreeType gives underline_position as negative below the baseline, so it is negated into a
  // downward offset of at least one pixel.
  f.underline_offset = std::max(1, -pixels(ft->underline_position));
  f.underline_thickness = std::max(1, pixels(ft->underline_thickness));
  // Without an OS/2 table, the strike-out sits a third of the ascent above the baseline.
  f.strike_offset = os2 != nullptr ? pixels(os2->yStrikeoutPosition) : metrics.ascent / 3;
  f.strike_thickness = std::max(1, os2 != nullptr ? pixels(os2->yStrikeoutSize) : 1);
  // Only fonts that loaded successfully reach the cache.
  cache.emplace(key, font);
  return font;
}

int Font::TextWidth(std::string_view text) const {
  std::lock_guard lock(face_->mutex);
  int width = 0;
  for (const char c : text)
    width += face_->GlyphOf(AnsiToUnicode(static_cast<unsigned char>(c))).advance;
  return width;
}

void Font::Draw(Bitmap& target, int x, int top, std::string_view text, ColorRef color,
                const Rect& clip) const {
  std::lock_guard lock(face_->mutex);
  const int baseline = top + metrics_.ascent;
  int pen = x;
  for (const char c : text) {
    const Glyph& glyph = face_->GlyphOf(AnsiToUnicode(static_cast<unsigned char>(c)));
    for (int row = 0; row < glyph.rows; ++row) {
      // glyph.top is measured up from the baseline, so row 0 lands at baseline - top. Rows off the
      // bitmap are skipped here, and columns are checked in BlendPixel.
      const int y = baseline - glyph.top + row;
      if (y < 0 || y >= target.height())
        continue;
      for (int column = 0; column < glyph.width; ++column) {
        BlendPixel(target, clip, pen + glyph.left + column, y, color,
                   glyph.coverage[static_cast<size_t>(row) * glyph.width + column]);
      }
    }
    pen += glyph.advance;
  }
  if (spec_.underline) {
    // The line runs from x to the final pen position and is centred on the underline offset:
    // thickness 3 starts one row above baseline + offset.
    FillRow(target, clip, x, pen,
            baseline + face_->underline_offset - face_->underline_thickness / 2,
            face_->underline_thickness, color);
  }
  if (spec_.strike_out) {
    // Unlike the underline, the strike-out offset is measured upward from the baseline.
    FillRow(target, clip, x, pen, baseline - face_->strike_offset, face_->strike_thickness, color);
  }
}

}  // namespace platform::gfx
