// Escaping text for XML answers, so that whatever a request carried (a layer name, a SOAP
// value) cannot break the document it is echoed in.
#pragma once

#include <string>
#include <string_view>

namespace services {

// The text with &, <, >, " and ' as entity references and other control characters than tab,
// CR and LF dropped (they cannot appear in XML 1.0 at all).
std::string EscapeXml(std::string_view text);

}  // namespace services
