// Which host a map request goes to. After failed requests the host rotates through a table of
// four entries: three times the built-in host, then the host of the "TerraServerHTTP" setting.
// After a success the host that answered stays until the next failure.
#pragma once

#include <string>

#include "skyplate/module_values.h"

namespace skyplate {

// Moves the current map service host on by the failed-request counter (entry counter mod 4
// when it is above 0; otherwise the current host stays) and returns it.
const std::string& ChooseMapServiceHost(ModuleValues& values);

}  // namespace skyplate
