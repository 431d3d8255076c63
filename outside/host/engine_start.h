// Starting Routewell's engine with the map of North America in a new map window, as the engine
// commands do before their work.
#pragma once

#include <string_view>

#include "outside/host/host_session.h"

namespace host {

// True when the engine started; false, said why on standard error and the engine stopped again,
// when it did not.
bool StartNorthAmericaEngine(HostSession& session, std::string_view window_title, int width,
                             int height);

}  // namespace host
