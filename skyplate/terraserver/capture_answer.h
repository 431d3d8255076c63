// Reading the capture date out of the start of the map service's tile metadata answer.
#pragma once

#include <string>
#include <string_view>

namespace skyplate {

// The text after the answer's first <Capture> (of any case) up to the next "T", in upper case;
// empty when there is no capture element or no "T" after it.
std::string CaptureDateInAnswer(std::string_view answer);

}  // namespace skyplate
