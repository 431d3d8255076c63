/*
 * Turns an edit's text into lines and pixel offsets, which caret placement, scrolling and painting
 * all use. The lines are views into the caller's string, so they are valid only while that string
 * lives.
 */
#include "platform/ui/controls/edit_layout.h"

#include <cstdlib>

#include "platform/gfx/text_layout.h"

namespace platform::ui {

std::vector<EditLine> SplitLines(std::string_view text, bool multiline) {
  std::vector<EditLine> lines;
  size_t start = 0;
  while (multiline) {
    const size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      break;
    // A "\r" before the "\n" is left out of the line, and a lone "\n" also breaks. For example,
    // "ab\r\ncd" gives "ab" at 0 and "cd" at 4.
    const size_t length = end > start && text[end - 1] == '\r' ? end - 1 - start : end - start;
    lines.push_back({start, text.substr(start, length)});
    start = end + 1;
  }
  // The last line is always added, so empty text gives one empty line and a trailing break gives
  // an empty last line.
  lines.push_back({start, text.substr(start)});
  return lines;
}

size_t LineOf(const std::vector<EditLine>& lines, size_t position) {
  size_t line = 0;
  while (line + 1 < lines.size() && lines[line + 1].start <= position)
    ++line;
  return line;
}

std::vector<int> CharacterOffsets(const gfx::Font& font, std::string_view line) {
  std::vector<int> offsets{0};
  offsets.reserve(line.size() + 1);
  bool first_segment = true;
  gfx::ForEachSegment(font, line, true, [&](int segment_x, std::string_view segment) {
    if (!first_segment)
      offsets.push_back(segment_x);  // just after the tab that started this segment
    first_segment = false;
    int x = segment_x;
    for (const char c : segment) {
      x += font.TextWidth(std::string_view(&c, 1));
      offsets.push_back(x);
    }
  });
  return offsets;
}

size_t NearestPosition(const std::vector<int>& offsets, int x) {
  size_t best = 0;
  // The comparison is strict, so on a tie the earlier position wins.
  for (size_t i = 1; i < offsets.size(); ++i) {
    if (std::abs(offsets[i] - x) < std::abs(offsets[best] - x))
      best = i;
  }
  return best;
}

}  // namespace platform::ui
