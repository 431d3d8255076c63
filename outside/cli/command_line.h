// What every program's command line shares: "--version", "-q"/"--quiet", "--json", the help
// layout, the wording of positions, and the exit codes (0 done, 1 failed, 2 the command line is
// wrong). Parse errors are one line on standard error that names the program.
#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

namespace cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// How every help states the order of positions.
inline constexpr char kCoordinateOrder[] =
    "Positions are longitude then latitude (x then y), as GDAL's -projwin and -te take them.";

// The version every program reports.
std::string SuiteVersion();

// Informational lines go to standard error unless quiet; results go to standard output, or
// into one JSON document with --json.
struct Conventions {
  bool quiet = false;
  bool json = false;
};

// Gives the app the shared help layout, "--help", "--version" and, unless told otherwise,
// "-q" and "--json" bound to 'conventions'.
void AddConventions(CLI::App& app, Conventions& conventions, bool with_json = true);

// Only the help layout, "--help" and "--version": for a subcommand or a program without
// results to report.
void UseHelpLayout(CLI::App& app);

// Parses; nothing when the program should go on, else the exit code to return at once (0 after
// --help or --version, 2 after an error, reported on standard error with a pointer to --help).
std::optional<int> Parse(CLI::App& app, int argc, const char* const* argv);

}  // namespace cli
