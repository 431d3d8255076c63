// The states of the United States as addresses name them: by name or by postal abbreviation.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The state's name for its two-letter postal abbreviation in any case ("oh" gives "Ohio"); any
// other text as it is.
std::string StateName(std::string_view text);

}  // namespace engine
