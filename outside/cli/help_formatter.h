// The help layout of every program: names in a column of fixed width, descriptions wrapped at
// the line width under themselves, so that no line runs on or is cut mid-word.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace cli {

inline constexpr std::size_t kHelpNameColumn = 30;
inline constexpr std::size_t kHelpLineWidth = 100;

class HelpFormatter : public CLI::Formatter {
 public:
  HelpFormatter();
  std::string make_option(const CLI::Option* option, bool is_positional) const override;
  std::string make_subcommand(const CLI::App* command) const override;
  std::string make_description(const CLI::App* app) const override;
  std::string make_footer(const CLI::App* app) const override;
};

// The text wrapped at 'width' columns, every line after the first indented by 'indent'.
std::string WrapText(const std::string& text, std::size_t indent, std::size_t width);

}  // namespace cli
