/*
 * Copies text byte by byte, replacing the five XML special characters with entity references and
 * dropping other control bytes.
 */
#include "outside/services/xml_escape.h"

namespace services {

std::string EscapeXml(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      default:
        // The unsigned cast keeps bytes 0x80 and up, as in UTF-8, from reading as negative and
        // being dropped.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
          escaped += c;
    }
  }
  return escaped;
}

}  // namespace services
