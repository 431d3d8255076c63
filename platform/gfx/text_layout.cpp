#include "platform/gfx/text_layout.h"

namespace platform::gfx {
namespace {

struct Paragraph {
  std::string text;
  int underline_start = -1;
};

// Removes mnemonic prefixes: "&x" underlines x, "&&" is a literal ampersand.
Paragraph StripPrefixes(std::string_view text) {
  Paragraph paragraph;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != '&')
        paragraph.underline_start = static_cast<int>(paragraph.text.size());
    } else if (text[i] == '&') {
      continue;  // a trailing prefix marks nothing
    }
    paragraph.text += text[i];
  }
  return paragraph;
}

std::vector<std::string_view> SplitParagraphs(std::string_view text, bool single_line) {
  std::vector<std::string_view> paragraphs;
  if (single_line) {
    paragraphs.push_back(text);
    return paragraphs;
  }
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\n' && text[i] != '\r')
      continue;
    paragraphs.push_back(text.substr(start, i - start));
    if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n')
      ++i;
    start = i + 1;
  }
  return paragraphs;
}

// The width of a line continued by 'piece' from 'pen', the width of its earlier part.
int Continue(const Font& font, int pen, std::string_view piece, bool expand_tabs) {
  return ForEachSegment(
      font, piece, expand_tabs, [](int, std::string_view) {}, pen);
}

// How many characters of a word (one character at least) fit in 'width'; a word holds no tabs,
// so its width is the sum of its characters' advances.
size_t FittingStart(const Font& font, std::string_view word, int width) {
  int pen = 0;
  size_t count = 0;
  while (count < word.size()) {
    pen += font.TextWidth(word.substr(count, 1));
    if (pen > width && count > 0)
      break;
    ++count;
  }
  return count;
}

// Greedy word wrapping: a line takes words while they fit; spaces at a break are dropped. The
// line's width grows with it, so that a long line costs no more than its length. With
// 'break_words', a word wider than a line is cut into lines that fit.
std::vector<std::string> WrapWords(const Font& font, const std::string& text, int width,
                                   bool expand_tabs, bool break_words) {
  std::vector<std::string> lines;
  std::string current;
  int current_width = 0;
  size_t position = 0;
  while (position < text.size()) {
    const size_t word_end = std::min(text.find_first_of(" \t", position), text.size());
    const size_t next = std::min(text.find_first_not_of(" \t", word_end), text.size());
    const std::string_view word = std::string_view(text).substr(position, word_end - position);
    if (!current.empty() && Continue(font, current_width, word, expand_tabs) > width) {
      current.erase(current.find_last_not_of(" \t") + 1);
      lines.push_back(std::move(current));
      current.clear();
      current_width = 0;
    }
    if (break_words && current.empty() && font.TextWidth(word) > width) {
      const size_t fitting = FittingStart(font, word, width);
      if (fitting < word.size()) {
        lines.emplace_back(word.substr(0, fitting));
        position += fitting;
        continue;
      }
    }
    const std::string_view taken = std::string_view(text).substr(position, next - position);
    current += taken;
    current_width = Continue(font, current_width, taken, expand_tabs);
    position = next;
  }
  current.erase(std::min(current.size(), current.find_last_not_of(" \t") + 1));
  lines.push_back(std::move(current));
  return lines;
}

// The longest start of the line that fits with "..." after it; "..." alone when none does. The
// width grows with the start's length, so halving finds it.
std::string WithEndEllipsis(const Font& font, const std::string& line, int width,
                            bool expand_tabs) {
  if (LineWidth(font, line, expand_tabs) <= width)
    return line;
  const int ellipsis = font.TextWidth("...");
  const auto fits = [&](size_t keep) {
    return LineWidth(font, std::string_view(line).substr(0, keep), expand_tabs) + ellipsis <= width;
  };
  size_t fitting = 0;             // fits, or nothing does
  size_t too_long = line.size();  // the whole line does not fit even without "..."
  while (too_long - fitting > 1) {
    const size_t middle = fitting + (too_long - fitting) / 2;
    (fits(middle) ? fitting : too_long) = middle;
  }
  return line.substr(0, fitting) + "...";
}

}  // namespace

TextLayout LayOutText(const Font& font, std::string_view text, const Rect& rect, unsigned format) {
  const bool single_line = (format & kDtSingleLine) != 0;
  const bool expand_tabs = (format & kDtExpandTabs) != 0;
  const int cell = font.metrics().height;
  TextLayout layout;
  for (const std::string_view raw : SplitParagraphs(text, single_line)) {
    const Paragraph paragraph =
        (format & kDtNoPrefix) != 0 ? Paragraph{std::string(raw), -1} : StripPrefixes(raw);
    std::vector<std::string> lines = (format & kDtWordBreak) != 0 && !single_line
                                         ? WrapWords(font, paragraph.text, rect.width(),
                                                     expand_tabs, (format & kDtEditControl) != 0)
                                         : std::vector<std::string>{paragraph.text};
    int consumed = 0;
    for (std::string& line : lines) {
      LaidOutLine laid;
      const int underline = paragraph.underline_start - consumed;
      if (paragraph.underline_start >= 0 && underline >= 0 &&
          underline < static_cast<int>(line.size())) {
        laid.underline_start = underline;
      }
      consumed += static_cast<int>(line.size());
      laid.text = (format & kDtEndEllipsis) != 0
                      ? WithEndEllipsis(font, line, rect.width(), expand_tabs)
                      : std::move(line);
      laid.width = LineWidth(font, laid.text, expand_tabs);
      layout.lines.push_back(std::move(laid));
    }
  }
  layout.height = cell * static_cast<int>(layout.lines.size());
  int top = rect.top;
  if (single_line && (format & kDtVCenter) != 0)
    top = rect.top + (rect.height() - cell) / 2;
  if (single_line && (format & kDtBottom) != 0)
    top = rect.bottom - cell;
  for (LaidOutLine& line : layout.lines) {
    line.top = top;
    top += cell;
    line.x = (format & kDtCenter) != 0  ? rect.left + (rect.width() - line.width) / 2
             : (format & kDtRight) != 0 ? rect.right - line.width
                                        : rect.left;
    layout.width = std::max(layout.width, line.width);
  }
  return layout;
}

}  // namespace platform::gfx
