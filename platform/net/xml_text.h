// Reading one element's text from an XML answer (a SOAP envelope) safely: no network access,
// no entity expansion, no document type declarations at all, since SOAP forbids them and they
// are the door for entity bombs and external entities.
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

}  // namespace platform::net
