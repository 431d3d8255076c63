// Reading one element's text from an XML answer (a SOAP envelope) safely: no network access,
// no entity expansion, no document type declarations at all, since SOAP forbids them and they
// are the door for entity bombs and external entities. And writing text into XML, so that
// whatever a text holds cannot break the document it is put in.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::net {

// Documents longer than this are refused unread.
inline constexpr size_t kMaxXmlBytes = 1024 * 1024;

enum class XmlRead {
  kFound,
  kNotFound,
  kRefused,  // not well-formed, has a document type declaration, or too long
};

struct ElementText {
  XmlRead outcome = XmlRead::kRefused;
  std::string text;  // the element's own text and CDATA, concatenated, when found
};

// The text of the first element, in document order, whose local name is `local_name` (any
// namespace or prefix). Entity references in the text are not followed.
ElementText FindElementText(std::string_view xml, std::string_view local_name);

// The text with &, <, >, " and ' as entity references, and the control characters other than
// tab, CR and LF dropped (XML 1.0 has no way to carry them).
std::string EscapeXmlText(std::string_view text);

}  // namespace platform::net
