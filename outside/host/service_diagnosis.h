// After a network failure of the imagery service: whether the host and port the settings name
// can be reached, said as curl says it (the host, the port, and refused, time-out or no name).
#pragma once

#include "outside/host/host_session.h"

namespace host {

// One line on standard error about the imagery service the libraries ask.
void DiagnoseImageryService(const HostSession& session);

}  // namespace host
