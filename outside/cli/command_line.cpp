/*
 * Gives every program its version string, its help layout and its shared flags. It also turns a
 * CLI11 parse into an optional exit code: help and version requests end with the code that
 * app.exit returns, and a parse error prints one line and returns the usage code.
 */
#include "outside/cli/command_line.h"

#include <iostream>
#include <memory>

#include "outside/cli/help_formatter.h"

#ifndef SUITE_VERSION
#define SUITE_VERSION "Skyplate suite, development build"
#endif

namespace cli {

std::string SuiteVersion() {
  return SUITE_VERSION;
}

void UseHelpLayout(CLI::App& app) {
  app.formatter(std::make_shared<HelpFormatter>());
  app.get_formatter()->label("REQUIRED", "(required)");
  app.set_version_flag("--version", app.get_name() + " " + SuiteVersion());
}

void AddConventions(CLI::App& app, Conventions& conventions, bool with_json) {
  UseHelpLayout(app);
  app.add_flag("-q,--quiet", conventions.quiet,
               "no informational lines and no progress on standard error");
  if (with_json)
    app.add_flag("--json", conventions.json, "the results as one JSON document on standard output");
}

std::optional<int> Parse(CLI::App& app, int argc, const char* const* argv) {
  try {
    app.parse(argc, argv);
    return std::nullopt;
  } catch (const CLI::CallForHelp& request) {
    return app.exit(request);
  } catch (const CLI::CallForAllHelp& request) {
    return app.exit(request);
  } catch (const CLI::CallForVersion& request) {
    return app.exit(request);
  } catch (const CLI::ParseError& error) {
    std::cerr << app.get_name() << ": " << error.what() << "\n"
              << "Run with --help for the options.\n";
    return kExitUsage;
  }
}

}  // namespace cli
