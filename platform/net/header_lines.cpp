/*
 * Checks and reads header lines. SplitHeaderLines cuts caller text at every CR or LF and keeps a
 * line only when IsAcceptableLine passes it: a token name before the first colon, and no control
 * byte except a tab. FindHeaderValue looks up values by name in lines of this form.
 */
#include "platform/net/header_lines.h"

#include "platform/net/ascii_text.h"

namespace platform::net {
namespace {

bool IsTokenCharacter(char c) {
  return c > ' ' && c < 0x7f && c != ':' && c != '(' && c != ')' && c != ',' && c != ';' &&
         c != '"' && c != '/' && c != '[' && c != ']' && c != '\\' && c != '{' && c != '}';
}

bool IsAcceptableLine(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == 0 || colon == std::string_view::npos)
    return false;
  // Only the bytes before the first colon are checked as the name, so "Name : x" fails on the
  // blank.
  for (size_t i = 0; i < colon; ++i) {
    if (!IsTokenCharacter(line[i]))
      return false;
  }
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t') || byte == 0x7f)
      return false;
  }
  return true;
}

}  // namespace

NetResult<std::vector<std::string>> SplitHeaderLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    // CR and LF each end a line, so "A: 1\r\nB: 2" yields "A: 1", an empty piece and "B: 2"; the
    // empty piece is skipped below.
    const size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty())
      continue;
    if (!IsAcceptableLine(line))
      return NetError{kErrorInvalidParameter, "not a header line: \"" + std::string(line) + "\""};
    lines.emplace_back(line);
  }
  return lines;
}

std::optional<std::string> FindHeaderValue(const std::vector<std::string>& lines,
                                           std::string_view name) {
  for (const std::string& line : lines) {
    const size_t colon = line.find(':');
    // Blanks around the name are trimmed before the case-blind comparison, and only the first
    // matching line is used.
    if (colon != std::string::npos && EqualsIgnoringCase(TrimBlanks(line.substr(0, colon)), name))
      return std::string(TrimBlanks(std::string_view(line).substr(colon + 1)));
  }
  return std::nullopt;
}

}  // namespace platform::net
