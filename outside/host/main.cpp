// gishost: the program that hosts the libraries, playing the desktop GIS's part.
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "outside/host/gis_windows.h"
#include "outside/host/product_libraries.h"
#include "platform/base/prefix.h"
#include "platform/gfx/geometry.h"
#include "platform/ui/window_geometry.h"
#include "routewell.h"
#include "skyplate.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

void PrintUsage(std::ostream& out) {
  out << "usage: gishost [smoke]\n"
         "  smoke   load the three libraries, show the settings they read and a distance,\n"
         "          make the GIS's windows and let both libraries measure them (the default)\n"
         "Environment: PLATFORM_PREFIX names the directory of the registry and drive table.\n";
}

// The libraries sit in ../lib beside the directory of this program.
std::string LibraryDirectory() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/../lib/";
}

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
bool ShowGisWindows(const host::ProductLibraries& libraries) {
  host::GisWindows windows;
  const PLATFORM_HWND map = windows.AddMapWindow("Map1", 640, 480);
  if (!windows.ok() || map == 0) {
    std::cerr << "gishost: cannot create the GIS windows\n";
    return false;
  }
  platform::gfx::Rect client;
  platform::ui::GetClientRect(windows.mdi_client(), &client);
  std::printf(
      "\nGIS windows: frame \"%s\" with the menu bar %s; MDI client %d by %d; map "
      "window \"Map1\" %d by 480\n",
      host::GisWindows::kFrameTitle, MenuBarText(windows.menu()).c_str(), client.width(),
      client.height(), 640);
  auto* skyplate_size = host::RequireExport<decltype(AL_GetMapInfoClientWindowSize)>(
      libraries.skyplate, "AL_GetMapInfoClientWindowSize");
  auto* routewell_size = host::RequireExport<decltype(MP_GetMapInfoClientWindowSize)>(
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

int RunSmoke() {
  const std::string directory = LibraryDirectory();
  const host::ProductLibraries libraries = host::LoadProductLibraries(directory);
  std::cout << "Loaded libskyplate.so, libroutewell.so and libskyplateres.so from " << directory
            << "\nPrefix: " << platform::PrefixDirectory() << "\n\n";

  auto* machine_setting = host::RequireExport<decltype(AL_GetLocalMachineRegString)>(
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
      host::RequireExport<decltype(MP_WriteRegString)>(libraries.routewell, "MP_WriteRegString");
  auto* read_setting =
      host::RequireExport<decltype(MP_GetRegString)>(libraries.routewell, "MP_GetRegString");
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

  auto* skyplate_distance = host::RequireExport<decltype(AL_SphericalDistance)>(
      libraries.skyplate, "AL_SphericalDistance");
  auto* routewell_distance = host::RequireExport<decltype(MP_SphericalDistance)>(
      libraries.routewell, "MP_SphericalDistance");
  // New York City Hall to Los Angeles City Hall; latitudes first, then longitudes.
  const double args[4] = {40.7127, 34.0537, -74.0059, -118.2428};
  std::printf("Spherical distance New York - Los Angeles: Skyplate %.1f m, Routewell %.1f m\n",
              skyplate_distance(args[0], args[1], args[2], args[3]),
              routewell_distance(args[0], args[1], args[2], args[3]));
  return ShowGisWindows(libraries) ? kExitOk : kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    if (arguments.empty() || arguments[0] == "smoke")
      return RunSmoke();
    if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help") {
      PrintUsage(std::cout);
      return kExitOk;
    }
    std::cerr << "gishost: unknown command \"" << arguments[0] << "\"\n";
    PrintUsage(std::cerr);
    return kExitUsage;
  } catch (const std::exception& error) {
    std::cerr << "gishost: " << error.what() << "\n";
    return kExitFailed;
  }
}
