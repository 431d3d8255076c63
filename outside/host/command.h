// A gishost command: its name, what it does, its options and how it runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "outside/host/host_session.h"
#include "outside/host/options.h"

namespace host {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Where commands put their files unless told otherwise, relative to the current directory.
inline constexpr char kOutputDirectory[] = "gishost-output";

struct Command {
  std::string name;
  std::string summary;  // one line for the overview
  std::string help;     // the options, one a line
  OptionNames options;
  std::function<int(const Options&, HostSession&)> run;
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

}  // namespace host
