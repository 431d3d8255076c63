/*
 * Reads and writes the SOAP 1.1 envelopes of the premium service. ParsePremiumRequest turns a
 * request body into an operation name and named text fields. OpenSealedField base64-decodes a
 * field and opens it with the encryption library. PremiumAnswer and PremiumFault wrap content in a
 * fixed envelope for the answer.
 */
#include "outside/services/premium_soap.h"

#include "outside/alencryption/ale_cipher.h"
#include "platform/net/base64.h"
#include "platform/net/xml_text.h"
#include "platform/net/xml_tree.h"

namespace services {
namespace {

constexpr char kSoapNamespace[] = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr size_t kMaxRequestXmlBytes = 1024 * 1024;
constexpr char kEnvelopeStart[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><soap:Body>";
constexpr char kEnvelopeEnd[] = "</soap:Body></soap:Envelope>";

}  // namespace

std::optional<std::string> PremiumRequest::Field(const std::string& name) const {
  const auto found = fields.find(name);
  if (found == fields.end())
    return std::nullopt;
  return found->second;
}

// The Body must hold exactly one element, in the premium namespace, and that element must hold
// RequestInfo. RequestInfo's own text is stored under its name, and each child of RequestInfo in
// the premium namespace becomes a field. A nil element gives nothing, and a repeated name keeps
// the last value.
std::optional<PremiumRequest> ParsePremiumRequest(std::string_view body) {
  const auto root = platform::net::ReadXmlTree(body, kMaxRequestXmlBytes);
  if (!root || root->namespace_uri != kSoapNamespace || root->local_name != "Envelope")
    return std::nullopt;
  const platform::net::XmlElement* soap_body = root->Child(kSoapNamespace, "Body");
  if (soap_body == nullptr || soap_body->children.size() != 1)
    return std::nullopt;
  const platform::net::XmlElement& operation = soap_body->children.front();
  if (operation.namespace_uri != kPremiumNamespace)
    return std::nullopt;
  const platform::net::XmlElement* info = operation.Child(kPremiumNamespace, "RequestInfo");
  if (info == nullptr)
    return std::nullopt;
  PremiumRequest request;
  request.operation = operation.local_name;
  request.fields["RequestInfo"] = info->nil ? std::nullopt : std::optional<std::string>(info->text);
  for (const auto& field : info->children) {
    if (field.namespace_uri == kPremiumNamespace)
      request.fields[field.local_name] =
          field.nil ? std::nullopt : std::optional<std::string>(field.text);
  }
  return request;
}

std::optional<std::string> OpenSealedField(const std::optional<std::string>& base64) {
  if (!base64)
    return std::nullopt;
  const auto sealed = platform::net::Base64Decode(*base64);
  // Text that decodes to no bytes is refused before the cipher is called.
  if (!sealed || sealed->empty())
    return std::nullopt;
  const auto plaintext = ale::Open(*sealed);
  if (!plaintext)
    return std::nullopt;
  return std::string(plaintext->begin(), plaintext->end());
}

// The result content is inserted unescaped, so callers pass ready-made XML or plain numbers.
std::string PremiumAnswer(std::string_view operation, std::string_view result_content) {
  const std::string name(operation);
  return kEnvelopeStart +
         ("<" + name + "Response xmlns=\"" + kPremiumNamespace + "\"><" + name + "Result>") +
         std::string(result_content) + "</" + name + "Result></" + name + "Response>" +
         kEnvelopeEnd;
}

// The code and the text are escaped, so any characters may appear in them.
std::string PremiumFault(std::string_view code, std::string_view text) {
  return kEnvelopeStart +
         ("<soap:Fault><faultcode>" + platform::net::EscapeXmlText(code) +
          "</faultcode><faultstring>" + platform::net::EscapeXmlText(text) +
          "</faultstring></soap:Fault>") +
         kEnvelopeEnd;
}

}  // namespace services
