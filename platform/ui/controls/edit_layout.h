// Where the lines and characters of an edit control's text lie (internal).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/gfx/font.h"

namespace platform::ui {

struct EditLine {
  size_t start = 0;       // position of the line's first character in the text
  std::string_view text;  // without its line break
};

// The lines of a text: broken at "\n" (with a "\r" before it) when 'multiline', else one line.
std::vector<EditLine> SplitLines(std::string_view text, bool multiline);

// The line holding a position (the last line for positions past the end).
size_t LineOf(const std::vector<EditLine>& lines, size_t position);

// The x offset of every position in a line, from 0 before the first character to the line's
// width after the last (line.size() + 1 values), with tabs expanded as text drawing does.
std::vector<int> CharacterOffsets(const gfx::Font& font, std::string_view line);

// The position within a line nearest to an x offset.
size_t NearestPosition(const std::vector<int>& offsets, int x);

}  // namespace platform::ui
