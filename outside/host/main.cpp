// gishost: the program that hosts the libraries, playing the desktop GIS's part. Each command
// loads the libraries by path, looks their exports up by name and runs one job.
#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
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

// An empty value prints as (not set), so an empty string is told apart from a quoted value.
std::string Shown(const std::string& text) {
  return text.empty() ? "(not set)" : "\"" + text + "\"";
}

// Joins the menu's item texts, read by position, with ", ". Each item is read into a 64-byte
// buffer.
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
  // The 640 by 480 given here are the same literals printed below as the map window's size.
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
  // Both libraries' window-measuring exports take the frame handle and four output integers, so
  // one loop prints them in the same format. The integers start at 0 so that an export that writes
  // nothing shows zeros.
  for (const auto& [name, measure] : {std::pair{"AL_GetMapInfoClientWindowSize", skyplate_size},
                                      std::pair{"MP_GetMapInfoClientWindowSize", routewell_size}}) {
    int32_t height = 0, width = 0, button = 0, frame = 0;
    measure(windows.frame(), &height, &width, &button, &frame);
    std::printf("%s: height %d, width %d, caption button %d, sizable frame %d\n", name, height,
                width, button, frame);
  }
  return true;
}

int RunSmoke(const Options&, HostSession& session, Report&) {
  const ProductLibraries& libraries = session.libraries();
  std::cout << "Loaded libskyplate.so, libroutewell.so and libskyplateres.so from "
            << LibraryDirectory() << "\nPrefix: " << platform::PrefixDirectory() << "\n\n";

  auto* machine_setting = RequireExport<decltype(AL_GetLocalMachineRegString)>(
      libraries.skyplate, "AL_GetLocalMachineRegString");
  std::cout << "Skyplate machine-wide settings, section \"System\":\n";
  // Each setting is read from the machine-wide "System" section. A nonzero status is printed as a
  // missing section, whose built-in defaults then apply.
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
  // The previous value is read before the write, so the output shows both the old and the new
  // timestamp.
  read_setting("Host", "LastSmokeRun", previous);
  char now[32];
  const std::time_t seconds = std::time(nullptr);
  std::strftime(now, sizeof now, "%Y-%m-%d %H:%M:%S", std::localtime(&seconds));
  // This write export reports failure as 0. Failing to write the setting ends the smoke run with
  // exit code 1.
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
  // The smoke run succeeds only if the GIS windows can also be made and measured.
  return ShowGisWindows(session) ? kExitOk : kExitFailed;
}

// The order of concatenation is the order the commands are registered and listed in the help.
// "smoke" is added last. Run falls back to the name "imagery" when no command is named, so one of
// these lists must supply it.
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
  for (Command& command : ZoneCommands())
    commands.push_back(std::move(command));
  for (Command& command : DialogCommands())
    commands.push_back(std::move(command));
  commands.push_back(
      {"smoke",
       "load the libraries, show the settings they read and a distance, make the GIS's windows "
       "and let both libraries measure them",
       {},
       RunSmoke});
  return commands;
}

// The names of the option in "-o,--out": the long one, without its dashes.
std::string LongName(const std::string& names) {
  // Takes the last "--", so "-o,--out" gives index 3 and then "out". Every spec needs a long name,
  // because GivenOptions looks each option up as "--" plus this name.
  const size_t dashes = names.rfind("--");
  return names.substr(dashes + 2);
}

// What the command line gave a command, by long name.
Options GivenOptions(const CLI::App& app, const std::vector<OptionSpec>& specs) {
  // Only options that appeared on the command line get a key, so Options::Has means "given". A
  // switch (a spec with no value name) is stored with an empty value.
  std::map<std::string, std::string> values;
  for (const OptionSpec& spec : specs) {
    const std::string name = LongName(spec.names);
    const CLI::Option* option = app.get_option("--" + name);
    if (option->count() > 0)
      values[name] = spec.value.empty() ? "" : option->as<std::string>();
  }
  return Options(std::move(values));
}

// Options every command takes besides its own.
const std::vector<OptionSpec> kSessionOptions = {
    {"--embedded", "", "run the loopback imagery and premium services inside gishost"},
    {"--snapshots", "DIR", "draw every dialog to DIR as it opens and after each answer"},
};

// The help footer shown under the command list. It has to agree with Run's fallback to "imagery",
// RunCommand's prefix choice and the exit-code constants.
constexpr char kOverviewFooter[] =
    "With no command gishost runs \"imagery\" with its defaults; gishost COMMAND --help lists "
    "a command's options.\n"
    "Dialogs are answered on the terminal when there is one, by the rules of the script named "
    "by PLATFORM_UI_SCRIPT, or else by their default answers.\n"
    "Without PLATFORM_PREFIX in the environment gishost works in a fresh prefix, "
    "gishost-output/prefix, with embedded services; with it, the prefix's settings name the "
    "services.\n"
    "Exit codes: 0 done, 1 the job failed (one line says why), 2 the command line is wrong.";

// The standard output a command's text results go to while --json keeps it for the document:
// standard error, or nowhere when quiet.
class JsonStandardOutput {
 public:
  // With --json, standard output is moved to standard error, or to /dev/null when quiet, so the
  // document printed afterwards is the only thing on the real standard output. Both stdio and
  // iostream buffers are flushed first, so earlier text still reaches the old target.
  JsonStandardOutput(bool active, bool quiet) {
    if (!active)
      return;
    std::fflush(stdout);
    std::cout.flush();
    saved_ = dup(STDOUT_FILENO);
    const int target = quiet ? open("/dev/null", O_WRONLY | O_CLOEXEC) : dup(STDERR_FILENO);
    // Descriptor 1 now refers to the target, so the extra descriptor is closed.
    dup2(target, STDOUT_FILENO);
    close(target);
  }
  // Restoring in the destructor covers early returns, such as the usage-error path in RunCommand.
  ~JsonStandardOutput() { Restore(); }
  JsonStandardOutput(const JsonStandardOutput&) = delete;
  JsonStandardOutput& operator=(const JsonStandardOutput&) = delete;

  // Can be called more than once: saved_ is set to -1 after the first restore, and an inactive
  // redirect never set it.
  void Restore() {
    if (saved_ < 0)
      return;
    std::fflush(stdout);
    std::cout.flush();
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
    saved_ = -1;
  }

 private:
  // A duplicate of the original standard output while redirected; -1 otherwise.
  int saved_ = -1;
};

int RunCommand(const Command& command, const Options& options,
               const cli::Conventions& conventions) {
  if (options.Has("snapshots")) {
    // The folder and its parents are created before its path is put in the environment, where the
    // dialog drawing picks it up.
    const std::string folder = options.Text("snapshots", "");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    platform::SetEnvironmentValue("PLATFORM_UI_SNAPSHOTS", folder);
  }
  // A person at a terminal answers the dialogs there, unless a script or setting says else.
  if (isatty(STDIN_FILENO) && !platform::GetEnvironmentValue("PLATFORM_UI_INTERACTIVE"))
    platform::SetEnvironmentValue("PLATFORM_UI_INTERACTIVE", "1");
  SessionChoice choice;
  // Without PLATFORM_PREFIX the session gets a fresh prefix under the output directory, and the
  // embedded services are forced on. With a prefix, only --embedded turns them on.
  if (!platform::GetEnvironmentValue("PLATFORM_PREFIX").has_value()) {
    choice.fresh_prefix = std::filesystem::absolute(kOutputDirectory).string() + "/prefix";
    choice.embedded_services = true;
  }
  choice.embedded_services = choice.embedded_services || options.Has("embedded");

  // The report is made before the redirect and printed after Restore, so its JSON goes to the real
  // standard output.
  Report report(conventions);
  JsonStandardOutput output(conventions.json, conventions.quiet);
  // Starts as a failure, so a std::exception from the session or the command gives exit code 1.
  int code = kExitFailed;
  try {
    HostSession session(choice);
    report.Info("gishost: " + session.description());
    code = command.run(options, session, report);
  } catch (const UsageError& error) {
    std::cerr << "gishost " << command.name << ": " << error.what() << "\n"
              << "Run gishost " << command.name << " --help for its options.\n";
    // A usage error returns 2 at once, without a JSON document. The redirect is undone by the
    // destructor.
    return kExitUsage;
  } catch (const std::exception& error) {
    std::cerr << "gishost: " << error.what() << "\n";
  }
  // Must come before printing the document; otherwise the JSON would go to standard error or
  // /dev/null.
  output.Restore();
  if (conventions.json) {
    report.json()["command"] = command.name;
    report.json()["exit_code"] = code;
    report.json().Print(std::cout);
  }
  return code;
}

int Run(int argc, char** argv) {
  const std::vector<Command> commands = AllCommands();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // Switches every command takes may come before the command's name ("gishost -q imagery").
  const auto is_command = [&](const std::string& word) {
    return std::any_of(commands.begin(), commands.end(),
                       [&](const Command& command) { return command.name == word; });
  };
  // Finds the first word that is not one of the four value-less session switches. "--snapshots"
  // takes a value, so it is not skipped here.
  const auto first_other = std::find_if(arguments.begin(), arguments.end(), [](const auto& word) {
    return word != "-q" && word != "--quiet" && word != "--json" && word != "--embedded";
  });
  // Moves a command name found after leading switches to the front: ["-q", "--json", "imagery",
  // "--point", "1,2"] becomes ["imagery", "-q", "--json", "--point", "1,2"].
  if (first_other != arguments.begin() && first_other != arguments.end() &&
      is_command(*first_other))
    std::rotate(arguments.begin(), first_other, first_other + 1);
  // Without a command name the options are the default command's.
  const bool names_command = !arguments.empty() && is_command(arguments[0]);
  const bool asks_program =
      !arguments.empty() &&
      (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "--version");
  // A first word that is neither a command, a program-level request nor an option is an unknown
  // command, giving exit code 2.
  if (!names_command && !asks_program && !arguments.empty() && arguments[0].rfind('-', 0) != 0) {
    std::cerr << "gishost: unknown command \"" << arguments[0] << "\"\n"
              << "Run gishost --help for the commands.\n";
    return kExitUsage;
  }
  // Bare options, or no arguments at all, run "imagery" with them.
  if (!names_command && !asks_program)
    arguments.insert(arguments.begin(), "imagery");

  CLI::App app("gishost: the desktop GIS's part, hosting Skyplate, Routewell and Skyplateres.",
               "gishost");
  cli::UseHelpLayout(app);
  app.footer(kOverviewFooter);
  app.require_subcommand(1, 1);
  cli::Conventions conventions;
  for (const Command& command : commands) {
    CLI::App* sub = app.add_subcommand(command.name, command.summary);
    cli::AddConventions(*sub, conventions);
    sub->footer(cli::kCoordinateOrder);
    // Every command gets its own options followed by the session options. A spec with no value
    // name becomes a flag, and any other spec becomes an option that takes a value.
    for (const std::vector<OptionSpec>* specs : {&command.options, &kSessionOptions}) {
      for (const OptionSpec& spec : *specs) {
        if (spec.value.empty())
          sub->add_flag(spec.names, spec.description);
        else
          sub->add_option(spec.names, spec.description)->type_name(spec.value);
      }
    }
  }
  // The parser is given a rebuilt argv with the program name first. The pointers stay valid
  // because 'arguments' outlives the parse.
  std::vector<const char*> words = {argv[0]};
  for (const std::string& argument : arguments)
    words.push_back(argument.c_str());
  // A returned value means parsing already settled the run (help, version or a parse error), and
  // that value is the exit code.
  if (const auto exit = cli::Parse(app, static_cast<int>(words.size()), words.data()))
    return *exit;
  // Exactly one subcommand is required, so the first parsed one is the command to run. Its Options
  // are rebuilt from the same combined spec list that registered it.
  for (const Command& command : commands) {
    const CLI::App* sub = app.get_subcommand(command.name);
    if (sub->parsed()) {
      std::vector<OptionSpec> specs = command.options;
      specs.insert(specs.end(), kSessionOptions.begin(), kSessionOptions.end());
      return RunCommand(command, GivenOptions(*sub, specs), conventions);
    }
  }
  return kExitUsage;
}

}  // namespace
}  // namespace host

int main(int argc, char** argv) {
  try {
    // Catches exceptions thrown outside RunCommand's own handler, such as those from building or
    // parsing the command line, and turns them into exit code 1.
    return host::Run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "gishost: " << error.what() << "\n";
    return host::kExitFailed;
  }
}
