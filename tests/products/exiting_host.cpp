// A host that leaves without shutting anything down: it starts the map engine, runs the places
// dialog, shows both splash screens and a progress window, and leaves the About box's credits
// worker waiting on a service that does not answer; then it returns from main. The worker is
// woken only after the libraries' module-wide objects have ended, the latest a worker can wake.
//
//   exiting-host LIBRARY_DIR
//
// Exit code 0 when everything ran; a crash at exit shows as a signal or a sanitizer report.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/base/environment.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_styles.h"
#include "routewell.h"
#include "skyplate.h"

namespace {

std::atomic<int> worker_connection{-1};

// Runs last at exit, after every library's module-wide objects: ends the worker's request so
// that the worker goes on, and gives it time to do so.
void WakeTheWorkerLate() {
  const int connection = worker_connection.load();
  if (connection >= 0)
    shutdown(connection, SHUT_RDWR);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
}

// A loopback port that accepts one connection and never answers; its port.
int SilentService() {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener, 4) != 0)
    return 0;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
  std::thread([listener] { worker_connection = accept(listener, nullptr, nullptr); }).detach();
  return ntohs(address.sin_port);
}

template <typename Function>
Function* Find(void* library, const char* name) {
  auto* function = reinterpret_cast<Function*>(dlsym(library, name));
  if (function == nullptr) {
    std::fprintf(stderr, "missing export %s\n", name);
    std::exit(2);
  }
  return function;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2)
    return 2;
  std::atexit(WakeTheWorkerLate);  // first registered, so it runs last
  const int port = SilentService();
  platform::SetEnvironmentValue("PLATFORM_CONNECT_TO", "::127.0.0.1:" + std::to_string(port));

  const std::string directory = std::string(argv[1]) + "/";
  void* routewell = dlopen((directory + "libroutewell.so").c_str(), RTLD_NOW);
  void* skyplate = dlopen((directory + "libskyplate.so").c_str(), RTLD_NOW);
  if (routewell == nullptr || skyplate == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 2;
  }

  platform::ui::WindowClass window_class;
  window_class.procedure = platform::ui::DefWindowProc;
  window_class.class_name = "GisMapWindow";
  platform::ui::RegisterClass(window_class);
  const PLATFORM_HWND gis = platform::ui::CreateWindowEx(
      0, "GisMapWindow", "Map", platform::ui::kWsPopup | platform::ui::kWsVisible, 100, 100, 640,
      480, 0, 0, nullptr);

  int16_t north_america = 0;
  int16_t europe = 0;
  Find<decltype(MP_GetMapRegionsInstalled)>(routewell, "MP_GetMapRegionsInstalled")(
      0, &north_america, &europe);
  if (Find<decltype(MP_Initialize)>(routewell, "MP_Initialize")(1, gis) != 1) {
    std::fprintf(stderr, "the engine did not start\n");
    return 1;
  }
  Find<decltype(MP_ShowHidePlacesDialog)>(routewell, "MP_ShowHidePlacesDialog")(gis);
  Find<decltype(MP_ShowSplashScreen)>(routewell, "MP_ShowSplashScreen")(gis);
  Find<decltype(MP_ShowRouteProgressDlg)>(routewell, "MP_ShowRouteProgressDlg")(gis, 1, 1);
  Find<decltype(AL_ShowSplashScreen)>(skyplate, "AL_ShowSplashScreen")(gis);
  Find<decltype(AL_ShowProgressDlg)>(skyplate, "AL_ShowProgressDlg")(gis);
  Find<decltype(AL_AboutBox)>(skyplate, "AL_AboutBox")("Aerolith", gis);

  // The About box has closed; its worker goes on asking the silent service.
  for (int i = 0; i < 500 && worker_connection.load() < 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::printf("left without shutdown; worker %s\n",
              worker_connection.load() >= 0 ? "waiting" : "not connected");
  return 0;
}
