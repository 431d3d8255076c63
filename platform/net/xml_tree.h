// Reading a small XML answer (a SOAP envelope) into a tree of elements with libxml2's reader:
// no network access, no entity substitution, no document type declarations at all, and bounds
// on the size, the depth and the number of elements, so a hostile answer is refused rather
// than followed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {

inline constexpr size_t kMaxXmlTreeDepth = 64;
inline constexpr size_t kMaxXmlTreeElements = 10'000;

inline constexpr char kXmlSchemaInstanceNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";

struct XmlElement {
  std::string namespace_uri;
  std::string local_name;
  // The element's own text and CDATA, concatenated (the text of children is theirs).
  std::string text;
  // The element carries xsi:nil="1" or "true".
  bool nil = false;
  std::vector<XmlElement> children;

  // The first child element with this local name in this namespace, or nullptr.
  const XmlElement* Child(std::string_view namespace_uri, std::string_view local_name) const;
};

// The document's root element, or nothing when the document is longer than `max_bytes`, not
// well-formed, has a document type declaration, an entity reference that is not one of XML's
// own, or goes beyond the bounds above.
std::optional<XmlElement> ReadXmlTree(std::string_view xml, size_t max_bytes);

}  // namespace platform::net
