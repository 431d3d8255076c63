// Fonts by face name, as the drawing interface asks for them, rendered with FreeType. "Arial"
// and the dialog faces are served by Liberation Sans, which has Arial's metrics.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace platform::gfx {

struct FontSpec {
  std::string face = "Arial";
  // Positive: cell height in pixels (ascent plus descent). Negative: character (em) height.
  // Zero: a 12-pixel cell.
  int height = 0;
  int weight = 400;  // 400 normal, 700 bold
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
};

struct TextMetrics {
  int height = 0;  // cell height: ascent + descent
  int ascent = 0;
  int descent = 0;
  int average_char_width = 0;
};

class Font {
 public:
  // The font for a spec, shared by everyone who asks for the same one; nullptr with the reason
  // in 'error' when no usable face exists.
  static std::shared_ptr<const Font> Create(const FontSpec& spec, std::string* error);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const FontSpec& spec() const { return spec_; }
  const TextMetrics& metrics() const { return metrics_; }
  // The file the face was loaded from, for messages and tests.
  const std::string& file() const { return file_; }

  // The width of a single line of ANSI text: the sum of the characters' advances.
  int TextWidth(std::string_view text) const;

  // Draws a single line of ANSI text with its cell's top-left corner at (x, top), blending the
  // glyphs' coverage in 'color' over the bitmap; pixels outside 'clip' (bitmap coordinates) are
  // skipped. Underline and strike-out are drawn when the spec asks for them.
  void Draw(Bitmap& target, int x, int top, std::string_view text, ColorRef color,
            const Rect& clip) const;

 private:
  struct Face;
  Font(FontSpec spec, std::string file, std::unique_ptr<Face> face);

  FontSpec spec_;
  std::string file_;
  std::unique_ptr<Face> face_;
  TextMetrics metrics_;
};

}  // namespace platform::gfx
