/*
 * Renders CLI11 help with option and subcommand names in a 30-column field and their descriptions
 * word-wrapped to 100 columns beside them. The app's description and footer are wrapped flush
 * left. Each override builds its text through Entry or WrapText, so wrapped lines continue under
 * the description column.
 */
#include "outside/cli/help_formatter.h"

#include <sstream>

namespace cli {
namespace {

// One help entry: the name padded to the column, then the description wrapped beside it (or
// under it when the name is wider than the column).
std::string Entry(const std::string& name, const std::string& description) {
  std::string line = "  " + name;
  if (description.empty())
    return line + "\n";
  // The +1 keeps at least one space after the name: a line of 30 or more characters (two spaces
  // plus a name of 28 or more) moves the description to the next line, indented to column 30.
  if (line.size() + 1 > kHelpNameColumn)
    line += "\n" + std::string(kHelpNameColumn, ' ');
  else
    line += std::string(kHelpNameColumn - line.size(), ' ');
  return line + WrapText(description, kHelpNameColumn, kHelpLineWidth) + "\n";
}

}  // namespace

HelpFormatter::HelpFormatter() {
  column_width(kHelpNameColumn);
}

std::string WrapText(const std::string& text, std::size_t indent, std::size_t width) {
  // At least 20 columns are always left for text: indent 30 and width 100 give 70, but indent 90
  // gives 20, which runs past the width.
  const std::size_t room = width > indent + 20 ? width - indent : 20;
  std::string wrapped;
  std::size_t line_length = 0;
  std::istringstream paragraphs(text);
  std::string paragraph;
  bool first_paragraph = true;
  while (std::getline(paragraphs, paragraph)) {
    if (!first_paragraph) {
      wrapped += "\n" + std::string(indent, ' ');
      line_length = 0;
    }
    first_paragraph = false;
    std::istringstream words(paragraph);
    std::string word;
    while (words >> word) {
      // A break happens only when the line already holds text, so a word longer than the room sits
      // whole on its own line.
      if (line_length > 0 && line_length + 1 + word.size() > room) {
        wrapped += "\n" + std::string(indent, ' ');
        line_length = 0;
      } else if (line_length > 0) {
        wrapped += ' ';
        ++line_length;
      }
      wrapped += word;
      line_length += word.size();
    }
  }
  return wrapped;
}

std::string HelpFormatter::make_option(const CLI::Option* option, bool is_positional) const {
  return Entry(make_option_name(option, is_positional) + make_option_opts(option),
               make_option_desc(option));
}

std::string HelpFormatter::make_subcommand(const CLI::App* command) const {
  return Entry(command->get_display_name(true), command->get_description());
}

std::string HelpFormatter::make_description(const CLI::App* app) const {
  const std::string description = app->get_description();
  if (description.empty())
    return "";
  return WrapText(description, 0, kHelpLineWidth) + "\n";
}

std::string HelpFormatter::make_footer(const CLI::App* app) const {
  const std::string footer = app->get_footer();
  if (footer.empty())
    return "";
  return WrapText(footer, 0, kHelpLineWidth) + "\n";
}

}  // namespace cli
