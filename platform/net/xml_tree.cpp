/*
 * Builds an XmlElement tree from a document with libxml2's streaming reader. The document is
 * refused over the size, depth or element-count bounds, on any document type, entity reference or
 * entity node, on a reader error, or when it is incomplete. Each start tag adds a node under the
 * innermost open element and records its namespace, local name and xsi:nil. Text events append to
 * the open element, and end tags close it. Child does a linear search of one element's direct
 * children.
 */
#include "platform/net/xml_tree.h"

#include <libxml/xmlreader.h>

#include <memory>
#include <mutex>

namespace platform::net {
namespace {

struct ReaderFree {
  void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};

std::string Text(const xmlChar* text) {
  return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

// Takes the element's namespace, name and xsi:nil; the reader stays on the element.
void ReadStartTag(xmlTextReader* reader, XmlElement& element) {
  element.namespace_uri = Text(xmlTextReaderConstNamespaceUri(reader));
  element.local_name = Text(xmlTextReaderConstLocalName(reader));
  // The attribute value is a copy the caller must release, hence xmlFree; it is null when the
  // attribute is absent, giving "" and nil false.
  const std::unique_ptr<xmlChar, decltype(xmlFree)> nil(
      xmlTextReaderGetAttributeNs(reader, BAD_CAST "nil", BAD_CAST kXmlSchemaInstanceNamespace),
      xmlFree);
  const std::string value = Text(nil.get());
  // Only these two spellings count: "True" or " true" leave nil false.
  element.nil = value == "1" || value == "true";
}

}  // namespace

const XmlElement* XmlElement::Child(std::string_view namespace_uri_wanted,
                                    std::string_view local_name_wanted) const {
  for (const XmlElement& child : children) {
    if (child.local_name == local_name_wanted && child.namespace_uri == namespace_uri_wanted)
      return &child;
  }
  return nullptr;
}

std::optional<XmlElement> ReadXmlTree(std::string_view xml, size_t max_bytes) {
  if (xml.size() > max_bytes)
    return std::nullopt;
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
  // No XML_PARSE_NOENT (no entity substitution), no DTD loading, no network.
  const std::unique_ptr<xmlTextReader, ReaderFree> reader(
      xmlReaderForMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                         XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!reader)
    return std::nullopt;

  std::optional<XmlElement> root;
  // The open elements, innermost last; pointers stay valid since a parent's children only
  // grow while no deeper element is open.
  std::vector<XmlElement*> open;
  size_t elements = 0;
  int step = 0;
  while ((step = xmlTextReaderRead(reader.get())) == 1) {
    switch (xmlTextReaderNodeType(reader.get())) {
      case XML_READER_TYPE_ELEMENT: {
        // Self-closing elements count toward the total too. open.size() is the depth of the new
        // element's parent, so the root is at depth 1 and an element at depth 65 is refused.
        if (++elements > kMaxXmlTreeElements || open.size() >= kMaxXmlTreeDepth)
          return std::nullopt;
        XmlElement* element = nullptr;
        if (open.empty()) {
          // A second top-level element is refused.
          if (root)
            return std::nullopt;
          element = &root.emplace();
        } else {
          element = &open.back()->children.emplace_back();
        }
        ReadStartTag(reader.get(), *element);
        // An empty element such as <a/> yields no end event, so it must not be left on the open
        // stack.
        if (!xmlTextReaderIsEmptyElement(reader.get()))
          open.push_back(element);
        break;
      }
      case XML_READER_TYPE_END_ELEMENT:
        if (open.empty())
          return std::nullopt;
        open.pop_back();
        break;
      case XML_READER_TYPE_TEXT:
      case XML_READER_TYPE_CDATA:
      case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
      case XML_READER_TYPE_WHITESPACE:
        // Text outside the root is dropped; whitespace inside is kept, so indentation becomes part
        // of the parent's text.
        if (!open.empty())
          open.back()->text += Text(xmlTextReaderConstValue(reader.get()));
        break;
      case XML_READER_TYPE_DOCUMENT_TYPE:
      // The predefined entities such as &amp; reach the reader as text, so only other entities
      // arrive here.
      case XML_READER_TYPE_ENTITY_REFERENCE:
      case XML_READER_TYPE_ENTITY:
        return std::nullopt;
      default:
        break;
    }
  }
  // xmlTextReaderRead returns 0 at a clean end and -1 on an error; elements still open or no root
  // mean the document stopped short.
  if (step != 0 || !open.empty() || !root)
    return std::nullopt;
  return root;
}

}  // namespace platform::net
