// gishost: the program that hosts the libraries, playing the desktop GIS's part. Each command
// loads the libraries by path, looks their exports up by name and runs one job.
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "outside/host/command.h"
#include "platform/base/environment.h"
#include "platform/base/prefix.h"
#include "platform/gfx/geometry.h"
#include "platform/ui/window_geometry.h"
#include "routewell.h"
#include "skyplate.h"

namespace host {
namespace {

std::string Shown(const std::string& text) {
  return text.empty() ? "(not set)" : "\"" + text + "\"";
}

std::string MenuBarText(platform::ui::MenuHandle menu) {
  std::string text;
  for (int i = 0; i < platform::ui::GetMenuItemCount(menu); ++i) {
    char item[64] = {};
    platform::ui::GetMenuString(menu, static_cast<unsigned>(i), item, sizeof item,
                                platform::ui::kMfByPosition);
    text += (i == 0 ? "" : ", ") + std::string(item);
  }
  return text;
}

// The frame, its MDI client and a map window, measured by both libraries as MapBasic would.
bool ShowGisWindows(HostSession& session) {
  GisWindows& windows = session.windows();
  const PLATFORM_HWND map = windows.AddMapWindow("Map1", 640, 480);
  if (map == 0) {
    std::cerr << "gishost: cannot create a map window\n";
    return false;
  }
  platform::gfx::Rect client;
  platform::ui::GetClientRect(windows.mdi_client(), &client);
  std::printf(
      "\nGIS windows: frame \"%s\" with the menu bar %s; MDI client %d by %d; map "
      "window \"Map1\" %d by 480\n",
      GisWindows::kFrameTitle, MenuBarText(windows.menu()).c_str(), client.width(), client.height(),
      640);
  const ProductLibraries& libraries = session.libraries();
  auto* skyplate_size = RequireExport<decltype(AL_GetMapInfoClientWindowSize)>(
      libraries.skyplate, "AL_GetMapInfoClientWindowSize");
  auto* routewell_size = RequireExport<decltype(MP_GetMapInfoClientWindowSize)>(
      libraries.routewell, "MP_GetMapInfoClientWindowSize");
  for (const auto& [name, measure] : {std::pair{"AL_GetMapInfoClientWindowSize", skyplate_size},
                                      std::pair{"MP_GetMapInfoClientWindowSize", routewell_size}}) {
    int32_t height = 0, width = 0, button = 0, frame = 0;
    measure(windows.frame(), &height, &width, &button, &frame);
    std::printf("%s: height %d, width %d, caption button %d, sizable frame %d\n", name, height,
                width, button, frame);
  }
  return true;
}

int RunSmoke(const Options&, HostSession& session) {
  const ProductLibraries& libraries = session.libraries();
  std::cout << "Loaded libskyplate.so, libroutewell.so and libskyplateres.so from "
            << LibraryDirectory() << "\nPrefix: " << platform::PrefixDirectory() << "\n\n";

  auto* machine_setting = RequireExport<decltype(AL_GetLocalMachineRegString)>(
      libraries.skyplate, "AL_GetLocalMachineRegString");
  std::cout << "Skyplate machine-wide settings, section \"System\":\n";
  for (const char* name :
       {"TerraServerHTTP", "TerraServerHTTPPort", "TerraServerRequest", "TerraServerLayers"}) {
    char value[512];
    const int32_t status = machine_setting("System", name, value);
    std::printf("  %-20s %s%s\n", name, Shown(value).c_str(),
                status == 0 ? "" : "  (no such section: built-in defaults apply)");
  }

  auto* write_setting =
      RequireExport<decltype(MP_WriteRegString)>(libraries.routewell, "MP_WriteRegString");
  auto* read_setting =
      RequireExport<decltype(MP_GetRegString)>(libraries.routewell, "MP_GetRegString");
  char previous[4096];
  read_setting("Host", "LastSmokeRun", previous);
  char now[32];
  const std::time_t seconds = std::time(nullptr);
  std::strftime(now, sizeof now, "%Y-%m-%d %H:%M:%S", std::localtime(&seconds));
  if (write_setting("Host", "LastSmokeRun", now) == 0) {
    std::cerr << "gishost: cannot write the per-user setting Host\\LastSmokeRun\n";
    return kExitFailed;
  }
  std::cout << "\nRoutewell per-user setting Host\\LastSmokeRun: was " << Shown(previous)
            << ", now \"" << now << "\"\n\n";

  auto* skyplate_distance =
      RequireExport<decltype(AL_SphericalDistance)>(libraries.skyplate, "AL_SphericalDistance");
  auto* routewell_distance =
      RequireExport<decltype(MP_SphericalDistance)>(libraries.routewell, "MP_SphericalDistance");
  // New York City Hall to Los Angeles City Hall; latitudes first, then longitudes.
  const double args[4] = {40.7127, 34.0537, -74.0059, -118.2428};
  std::printf("Spherical distance New York - Los Angeles: Skyplate %.1f m, Routewell %.1f m\n",
              skyplate_distance(args[0], args[1], args[2], args[3]),
              routewell_distance(args[0], args[1], args[2], args[3]));
  return ShowGisWindows(session) ? kExitOk : kExitFailed;
}

std::vector<Command> AllCommands() {
  std::vector<Command> commands = ImageryCommands();
  for (Command& command : PremiumCommands())
    commands.push_back(std::move(command));
  for (Command& command : FileCommands())
    commands.push_back(std::move(command));
  for (Command& command : EngineCommands())
    commands.push_back(std::move(command));
  for (Command& command : GeocodeCommands())
    commands.push_back(std::move(command));
  for (Command& command : InfoToolCommands())
    commands.push_back(std::move(command));
  for (Command& command : StreetMapCommands())
    commands.push_back(std::move(command));
  for (Command& command : RouteCommands())
    commands.push_back(std::move(command));
  for (Command& command : DialogCommands())
    commands.push_back(std::move(command));
  commands.push_back(
      {"smoke",
       "load the libraries, show the settings they read and a distance, make the GIS's windows "
       "and let both libraries measure them",
       "",
       {{}, {}},
       RunSmoke});
  return commands;
}

void PrintOverview(std::ostream& out, const std::vector<Command>& commands) {
  out << "usage: gishost [COMMAND] [OPTIONS]   (gishost COMMAND --help for its options)\n\n"
         "With no command gishost runs \"imagery\" with its defaults.\n\nCommands:\n";
  for (const Command& command : commands) {
    char line[160];
    std::snprintf(line, sizeof line, "  %-16s %s\n", command.name.c_str(), command.summary.c_str());
    out << line;
  }
  out << "\nEvery command also takes --embedded (run the loopback services inside gishost) and\n"
         "--snapshots DIR (draw every dialog to DIR as it opens and after each answer).\n"
         "Dialogs are answered on the terminal when there is one, by the rules of the script\n"
         "named by PLATFORM_UI_SCRIPT, or else by their default answers.\n"
         "Without PLATFORM_PREFIX in the environment gishost works in a fresh prefix,\n"
         "gishost-output/prefix, with embedded services; with it, the prefix's settings name\n"
         "the services.\n";
}

void PrintHelp(std::ostream& out, const Command& command) {
  out << "usage: gishost " << command.name << " [OPTIONS]\n" << command.summary << "\n";
  if (!command.help.empty())
    out << "\n" << command.help;
  out << "  --embedded              run the loopback services inside gishost\n"
         "  --snapshots DIR         draw every dialog to DIR\n";
}

int Run(const std::vector<std::string>& arguments) {
  const std::vector<Command> commands = AllCommands();
  if (!arguments.empty() &&
      (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help")) {
    PrintOverview(std::cout, commands);
    return kExitOk;
  }
  const bool named = !arguments.empty() && arguments[0].rfind("--", 0) != 0;
  const std::string name = named ? arguments[0] : "imagery";
  const Command* command = nullptr;
  for (const Command& candidate : commands) {
    if (candidate.name == name)
      command = &candidate;
  }
  if (command == nullptr) {
    std::cerr << "gishost: unknown command \"" << name << "\"\n";
    PrintOverview(std::cerr, commands);
    return kExitUsage;
  }
  const std::vector<std::string> rest(arguments.begin() + (named ? 1 : 0), arguments.end());
  if (!rest.empty() && (rest[0] == "--help" || rest[0] == "-h")) {
    PrintHelp(std::cout, *command);
    return kExitOk;
  }
  OptionNames names = command->options;
  names.switches.push_back("embedded");
  names.values.push_back("snapshots");
  try {
    const Options options(rest, names);
    if (options.Has("snapshots")) {
      const std::string folder = options.Text("snapshots", "");
      std::error_code error;
      std::filesystem::create_directories(folder, error);
      platform::SetEnvironmentValue("PLATFORM_UI_SNAPSHOTS", folder);
    }
    // A person at a terminal answers the dialogs there, unless a script or setting says else.
    if (isatty(STDIN_FILENO) && !platform::GetEnvironmentValue("PLATFORM_UI_INTERACTIVE"))
      platform::SetEnvironmentValue("PLATFORM_UI_INTERACTIVE", "1");
    SessionChoice choice;
    if (!platform::GetEnvironmentValue("PLATFORM_PREFIX").has_value()) {
      choice.fresh_prefix = std::filesystem::absolute(kOutputDirectory).string() + "/prefix";
      choice.embedded_services = true;
    }
    choice.embedded_services = choice.embedded_services || options.Has("embedded");
    HostSession session(choice);
    std::cout << "gishost: " << session.description() << "\n";
    return command->run(options, session);
  } catch (const UsageError& error) {
    std::cerr << "gishost " << command->name << ": " << error.what() << "\n";
    PrintHelp(std::cerr, *command);
    return kExitUsage;
  }
}

}  // namespace
}  // namespace host

int main(int argc, char** argv) {
  try {
    return host::Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& error) {
    std::cerr << "gishost: " << error.what() << "\n";
    return host::kExitFailed;
  }
}
