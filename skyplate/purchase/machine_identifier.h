// The machine identifier that travels with premium purchases: twelve upper-case hexadecimal
// digits from the last six bytes of a new sequential UUID (which name this machine), or of a new
// GUID when the system cannot make sequential ones.
#pragma once

#include <optional>
#include <string>

namespace skyplate {

// Loads the system's UUID makers at the moment of the call; nothing when neither is there.
std::optional<std::string> GetMachineIdentifier();

}  // namespace skyplate
