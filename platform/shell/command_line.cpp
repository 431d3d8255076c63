/*
 * Splits command lines into words by the rules Windows programs apply. SplitCommandLine reads the
 * program name by its own rule (quote to quote, or up to the first blank) and hands the rest of
 * the line to SplitArguments. SplitArguments does the quote and backslash handling.
 */
#include "platform/shell/command_line.h"

namespace platform {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::vector<std::string> SplitArguments(std::string_view line) {
  std::vector<std::string> arguments;
  size_t at = 0;
  while (true) {
    while (at < line.size() && IsBlank(line[at]))
      ++at;
    // Blanks at the end of the line produce no empty argument.
    if (at == line.size())
      return arguments;
    std::string argument;
    // Quoting lasts across one argument: a"b c"d gives the single argument ab cd.
    bool quoted = false;
    while (at < line.size() && (quoted || !IsBlank(line[at]))) {
      if (line[at] == '\\') {
        size_t backslashes = 0;
        while (at < line.size() && line[at] == '\\') {
          ++backslashes;
          ++at;
        }
        // Example: three backslashes and a quote give one backslash and a literal quote. Four
        // backslashes give two, and the quote is left for the next turn to toggle grouping.
        if (at < line.size() && line[at] == '"') {
          argument.append(backslashes / 2, '\\');
          if (backslashes % 2 == 1) {
            argument += '"';
            ++at;
          }
        } else {
          argument.append(backslashes, '\\');
        }
      } else if (line[at] == '"') {
        // Outside a quoted part, "" toggles twice, so a line of just "" yields one empty argument.
        if (quoted && at + 1 < line.size() && line[at + 1] == '"') {
          argument += '"';
          at += 2;
        } else {
          quoted = !quoted;
          ++at;
        }
      } else {
        argument += line[at++];
      }
    }
    arguments.push_back(std::move(argument));
  }
}

CommandLine SplitCommandLine(std::string_view line) {
  size_t at = 0;
  while (at < line.size() && IsBlank(line[at]))
    ++at;
  CommandLine command;
  size_t end = 0;
  if (at < line.size() && line[at] == '"') {
    // Without a closing quote, the program is the rest of the line and there are no arguments.
    end = line.find('"', at + 1);
    command.program = std::string(
        line.substr(at + 1, end == std::string_view::npos ? std::string_view::npos : end - at - 1));
    // The arguments start right after the closing quote, so "a b"x gives the first argument x.
    end = end == std::string_view::npos ? line.size() : end + 1;
  } else {
    end = at;
    while (end < line.size() && !IsBlank(line[end]))
      ++end;
    command.program = std::string(line.substr(at, end - at));
  }
  command.arguments = SplitArguments(line.substr(end));
  return command;
}

}  // namespace platform
