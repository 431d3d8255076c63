// A gishost command: its name, what it does, its options and how it runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "outside/cli/command_line.h"
#include "outside/host/host_session.h"
#include "outside/host/options.h"
#include "outside/host/report.h"

namespace host {

using cli::kExitFailed;
using cli::kExitOk;
using cli::kExitUsage;

// Where commands put their files unless told otherwise, relative to the current directory.
inline constexpr char kOutputDirectory[] = "gishost-output";

// One option of a command: its names ("-o,--out"), the value it takes ("FILE"; none for a
// switch) and what it does.
struct OptionSpec {
  std::string names;
  std::string value;
  std::string description;
};

struct Command {
  std::string name;
  std::string summary;  // one line for the overview
  std::vector<OptionSpec> options;
  std::function<int(const Options&, HostSession&, Report&)> run;
};

std::vector<Command> ImageryCommands();
std::vector<Command> FileCommands();
std::vector<Command> PremiumCommands();
std::vector<Command> DialogCommands();
std::vector<Command> EngineCommands();
std::vector<Command> GeocodeCommands();
std::vector<Command> InfoToolCommands();
std::vector<Command> StreetMapCommands();
std::vector<Command> RouteCommands();
std::vector<Command> ZoneCommands();

}  // namespace host
