// Routewell's engine as a GIS drives it: the installed regions, the engine started in a map
// window's size, the status-text link, a map switch, and the engine stopped again.
#include <iostream>
#include <string>

#include "outside/host/command.h"
#include "outside/host/gis_automation.h"
#include "routewell.h"

namespace host {
namespace {

// Drives the engine through its life in a fixed order. It reads the regions and version, calls
// MP_Initialize on a new 640 x 480 map window, attaches the GIS object for status texts, switches
// the region, then calls MP_UnInitialize. A failed start stops at once with kExitFailed.
int RunEngine(const Options& options, HostSession& session, Report&) {
  const auto& routewell = session.libraries().routewell;
  // Defaults to 1; the bounds are those of int16_t.
  const int region = options.Integer("region", 1, -32768, 32767);
  int16_t north_america = 0;
  int16_t europe = 0;
  RequireExport<decltype(MP_GetMapRegionsInstalled)>(routewell, "MP_GetMapRegionsInstalled")(
      session.windows().frame(), &north_america, &europe);
  std::cout << "engine version "
            << RequireExport<decltype(MP_GetCurrentMapPointVersion)>(
                   routewell, "MP_GetCurrentMapPointVersion")()
            << ", North America " << north_america << ", Europe " << europe << "\n";

  const PLATFORM_HWND map_window = session.windows().AddMapWindow("Street map", 640, 480);
  const int16_t started =
      RequireExport<decltype(MP_Initialize)>(routewell, "MP_Initialize")(region, map_window);
  std::cout << "engine started with region " << region << ": " << started << "\n";
  const auto stop = RequireExport<decltype(MP_UnInitialize)>(routewell, "MP_UnInitialize");
  // Any result but 1 is a failed start, and the engine is still uninitialized before returning.
  if (started != 1) {
    stop();
    return kExitFailed;
  }

  auto* gis = new GisAutomation;
  // gis_reference holds the new object for the rest of the function, which reads it again after
  // stop().
  const platform::com::DispatchRef gis_reference(gis);
  RequireExport<decltype(MP_AttachMIAutomationObject)>(routewell,
                                                       "MP_AttachMIAutomationObject")(gis);
  for (const char* text : {"47.61\xB0, -122.33\xB0", "Zoom: 12 mi"}) {
    const auto answer = gis->ReportStatusText(text);
    std::string shown = text;  // the GIS's code page has the degree sign at 0xB0
    const std::string degree = "\u00B0";
    // The search resumes past the inserted sequence (two bytes in UTF-8), so the replacement is
    // never scanned again.
    for (size_t at = shown.find('\xB0'); at != std::string::npos;
         at = shown.find('\xB0', at + degree.size())) {
      shown.replace(at, 1, degree);
    }
    // When there is no answer, "-" is printed.
    std::cout << "status text \"" << shown << "\": " << (answer ? std::to_string(*answer) : "-")
              << "\n";
  }

  // Region 1 switches to 2; any other region, whether 2 or a number outside the list, switches to
  // 1.
  const int other = region == 1 ? 2 : 1;
  std::cout << "switched to region " << other << ": "
            << RequireExport<decltype(MP_SetCurrentMap)>(routewell, "MP_SetCurrentMap")(other,
                                                                                        map_window)
            << ", current map "
            << RequireExport<decltype(MP_GetCurrentMap)>(routewell, "MP_GetCurrentMap")() << "\n";
  stop();
  // Shows whether stopping the engine left its status callback on the GIS object.
  std::cout << "engine stopped; status link " << (gis->has_callback() ? "kept" : "removed") << "\n";
  return kExitOk;
}

}  // namespace

std::vector<Command> EngineCommands() {
  return {{"engine",
           "start Routewell's map engine for a map window, link the status texts, switch the "
           "region and stop (install it first: engine-install, same PLATFORM_PREFIX)",
           {{"--region", "N", "the map region to start with: 1 North America (default), 2 Europe"}},
           RunEngine}};
}

}  // namespace host
