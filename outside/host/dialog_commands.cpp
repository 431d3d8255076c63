// The libraries' dialogs, one after another, so a person can see and answer each: on the
// terminal, by a script (PLATFORM_UI_SCRIPT), or with their default answers.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "outside/host/command.h"
#include "routewell.h"
#include "skyplate.h"

namespace host {
namespace {

// Each library function is fetched by its exported name and called with the type of its
// declaration in the library's header. Every label is flushed before its call, so it is on the
// terminal while the dialog waits for an answer.
int RunDialogs(const Options&, HostSession& session, Report&) {
  const auto& skyplate = session.libraries().skyplate;
  const auto& routewell = session.libraries().routewell;
  const PLATFORM_HWND frame = session.windows().frame();

  std::cout << "Skyplate's checked message box (mode 1): " << std::flush;
  // Since C++17 the text to the left of << is written before the call on its right runs.
  std::cout << RequireExport<decltype(AL_ShowCheckedMessageBox)>(skyplate,
                                                                 "AL_ShowCheckedMessageBox")(
                   frame, "The imagery of this area is more than ten years old.", "Aerolith", 1)
            << " (1: do not show again)\n";
  std::cout << "Routewell's checked message box: " << std::flush;
  std::cout << RequireExport<decltype(MP_ShowCheckedMessageBox)>(routewell,
                                                                 "MP_ShowCheckedMessageBox")(
                   frame, "The street map of this area is being prepared.", "Cartocrate")
            << "\n";

  // Passed by address: 3 goes in as the starting value, and the number printed is whatever the
  // dialog left there.
  int16_t region = 3;
  RequireExport<decltype(AL_ShowDefaultMapViewDlg)>(skyplate, "AL_ShowDefaultMapViewDlg")(frame,
                                                                                          &region);
  std::cout << "Default map view: " << region << "\n";

  std::cout << "Skyplate's About box, with the premium credits\n" << std::flush;
  RequireExport<decltype(AL_AboutBox)>(skyplate, "AL_AboutBox")("Aerolith", frame);
  std::cout << "Routewell's About box\n" << std::flush;
  RequireExport<decltype(MP_AboutBox)>(routewell, "MP_AboutBox")("Cartocrate", frame);

  std::cout << "The purchase dialog for an 821 x 600 image: " << std::flush;
  // Zeroed so it reads as empty text if the call writes nothing; it is printed only when the
  // purchase returns 1.
  char table[264] = {};
  const int purchase = RequireExport<decltype(AL_PurchasePremiumImagery)>(
      skyplate, "AL_PurchasePremiumImagery")(821, 600, table);
  std::cout << purchase << (purchase == 1 ? std::string(" ") + table : std::string()) << "\n";

  std::cout << "The progress window, for a second\n" << std::flush;
  RequireExport<decltype(AL_ShowProgressWithTitleDlg)>(skyplate, "AL_ShowProgressWithTitleDlg")(
      frame, 4);
  // The window stays up for one second before it is hidden, long enough to be seen.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  RequireExport<decltype(AL_HideProgressDlg)>(skyplate, "AL_HideProgressDlg")();
  return kExitOk;
}

}  // namespace

std::vector<Command> DialogCommands() {
  return {{"dialogs",
           "show the libraries' dialogs one after another (answer them on the terminal, by a "
           "script, or let their defaults answer)",
           {},
           RunDialogs}};
}

}  // namespace host
