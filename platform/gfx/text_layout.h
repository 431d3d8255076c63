// How the drawing interface lays text out in a rectangle: line breaks, word breaking, tab
// expansion, mnemonic prefixes and the end ellipsis, with the original's flag values.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/font.h"
#include "platform/gfx/geometry.h"

namespace platform::gfx {

inline constexpr unsigned kDtCenter = 0x0001;
inline constexpr unsigned kDtRight = 0x0002;
inline constexpr unsigned kDtVCenter = 0x0004;
inline constexpr unsigned kDtBottom = 0x0008;
inline constexpr unsigned kDtWordBreak = 0x0010;
inline constexpr unsigned kDtSingleLine = 0x0020;
inline constexpr unsigned kDtExpandTabs = 0x0040;
inline constexpr unsigned kDtNoClip = 0x0100;
inline constexpr unsigned kDtCalcRect = 0x0400;
inline constexpr unsigned kDtNoPrefix = 0x0800;
inline constexpr unsigned kDtEditControl = 0x2000;
inline constexpr unsigned kDtEndEllipsis = 0x8000;

struct LaidOutLine {
  std::string text;  // what is drawn, prefixes removed, ellipsis added
  int x = 0;         // left edge of the line
  int top = 0;       // top of the line's cell
  int width = 0;
  int underline_start = -1;  // character index of a mnemonic, -1 for none
};

struct TextLayout {
  std::vector<LaidOutLine> lines;
  int height = 0;  // lines times the cell height
  int width = 0;   // the widest line
};

// Lays out ANSI text in 'rect' with the given flags. Without kDtWordBreak a line is broken only
// at line breaks; kDtSingleLine ignores those too. A single word wider than the rectangle is
// not broken, unless kDtEditControl asks to break it between characters as a multi-line edit
// control does; with kDtEndEllipsis every line wider than the rectangle is cut and ends in "...".
// Vertical centring and bottom alignment apply to single-line text only.
TextLayout LayOutText(const Font& font, std::string_view text, const Rect& rect, unsigned format);

// Splits a line at its tabs when 'expand_tabs' is set (stops every 8 average character widths
// from the line's start) and calls 'draw' with each piece's offset from the line's left edge.
// Returns the line's width. 'start_pen' continues a line whose earlier part ends there: advances
// simply add up, so a line can be measured piece by piece.
template <typename DrawSegment>
int ForEachSegment(const Font& font, std::string_view line, bool expand_tabs, DrawSegment draw,
                   int start_pen = 0) {
  const int tab = 8 * std::max(1, font.metrics().average_char_width);
  int pen = start_pen;
  size_t start = 0;
  while (true) {
    const size_t end = expand_tabs ? line.find('\t', start) : std::string_view::npos;
    const std::string_view segment =
        line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    draw(pen, segment);
    pen += font.TextWidth(segment);
    if (end == std::string_view::npos)
      return pen;
    pen = (pen / tab + 1) * tab;
    start = end + 1;
  }
}

inline int LineWidth(const Font& font, std::string_view line, bool expand_tabs) {
  return ForEachSegment(font, line, expand_tabs, [](int, std::string_view) {});
}

}  // namespace platform::gfx
