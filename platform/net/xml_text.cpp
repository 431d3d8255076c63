/*
 * Reads one element's text from an XML document with libxml2's tree parser, and escapes text for
 * writing into XML. FindElementText refuses input over kMaxXmlBytes and initialises libxml2 once
 * per process. It then parses through a context whose DTD subset hooks stop the parse at any
 * document type declaration. Next it walks the tree depth first for the first element with the
 * wanted local name and joins that element's direct text and CDATA children. EscapeXmlText works
 * on its own, without the parser.
 */
#include "platform/net/xml_text.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <memory>
#include <mutex>
#include <utility>

namespace platform::net {
namespace {

struct DocumentFree {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
struct ContextFree {
  void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};
using Document = std::unique_ptr<xmlDoc, DocumentFree>;

// Stops the parser at a document type declaration, before any entity in it is declared, and
// marks the document refused (a stopped parse still counts as well-formed so far).
void RefuseDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  auto* parser = static_cast<xmlParserCtxt*>(context);
  *static_cast<bool*>(parser->_private) = true;
  xmlStopParser(parser);
}

Document ParseWithoutDocumentType(std::string_view xml) {
  const std::unique_ptr<xmlParserCtxt, ContextFree> context(
      xmlCreateMemoryParserCtxt(xml.data(), static_cast<int>(xml.size())));
  if (!context)
    return nullptr;
  bool has_document_type = false;
  // The flag lives on this function's stack, which is fine because xmlParseDocument has returned
  // before the function does.
  context->_private = &has_document_type;
  // Both hooks are replaced, so an internal subset and an external identifier are refused alike.
  context->sax->internalSubset = RefuseDocumentType;
  context->sax->externalSubset = RefuseDocumentType;
  // No XML_PARSE_NOENT (entities stay references), no DTD loading or attribute defaults.
  xmlCtxtUseOptions(context.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  xmlParseDocument(context.get());
  // Takes ownership of whatever document was built, even a partial one, so it is freed on every
  // return below.
  Document document(std::exchange(context->myDoc, nullptr));
  // wellFormed alone would accept a stopped parse, which is why the flag is checked too.
  if (!context->wellFormed || has_document_type)
    return nullptr;
  return document;
}

void InitialiseParserOnce() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

bool HasLocalName(const xmlNode* node, std::string_view name) {
  // node->name is the local name without a prefix, so "soap:Body" matches "Body" whatever its
  // namespace.
  return node->type == XML_ELEMENT_NODE &&
         std::string_view(reinterpret_cast<const char*>(node->name)) == name;
}

// Pre-order: an element is checked before its descendants, and those before its later siblings,
// which is document order. Recursion depth follows the nesting depth.
const xmlNode* FindFirst(const xmlNode* node, std::string_view name) {
  for (; node != nullptr; node = node->next) {
    if (HasLocalName(node, name))
      return node;
    if (node->type == XML_ELEMENT_NODE) {
      if (const xmlNode* found = FindFirst(node->children, name))
        return found;
    }
  }
  return nullptr;
}

std::string OwnText(const xmlNode* element) {
  std::string text;
  // Only direct children count: for <a>x<b>y</b>z</a> the text of a is "xz". Nodes of other types,
  // such as entity references, add nothing.
  for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
    if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) &&
        child->content != nullptr)
      text += reinterpret_cast<const char*>(child->content);
  }
  return text;
}

}  // namespace

ElementText FindElementText(std::string_view xml, std::string_view local_name) {
  if (xml.size() > kMaxXmlBytes)
    return {};
  InitialiseParserOnce();
  const Document document = ParseWithoutDocumentType(xml);
  if (!document)
    return {};
  const xmlNode* element = FindFirst(xmlDocGetRootElement(document.get()), local_name);
  if (element == nullptr)
    return {XmlRead::kNotFound, {}};
  return {XmlRead::kFound, OwnText(element)};
}

std::string EscapeXmlText(std::string_view text) {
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
        // Bytes from 0x80 up pass unchanged, so UTF-8 sequences survive; only the bytes below 0x20
        // other than tab, LF and CR are dropped.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
          escaped += c;
    }
  }
  return escaped;
}

}  // namespace platform::net
