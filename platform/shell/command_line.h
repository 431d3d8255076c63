// Splitting a command line into a program and its arguments by the rules that Windows programs
// apply to their own command line, so that a registered command or a program's parameters
// reach the started program exactly as they would on the original, with no shell in between.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The arguments of a command line: blanks and tabs separate them outside double quotes; a
// double quote groups, "" inside a quoted part is a literal quote; backslashes are literal
// unless they precede a double quote, where each pair gives one backslash and an odd one makes
// the quote literal.
std::vector<std::string> SplitArguments(std::string_view line);

struct CommandLine {
  std::string program;
  std::vector<std::string> arguments;
};

// A whole command line: the program is the first word, or the text up to the next double quote
// when the line starts with one (backslashes are path separators there); the rest are its
// arguments as SplitArguments reads them.
CommandLine SplitCommandLine(std::string_view line);

}  // namespace platform
