/*
 * Reads the service's SOAP answers. Each answer is parsed into an XML tree with a size limit. The
 * result element is then found under Envelope, Body and the operation's Response element, all
 * matched by namespace and local name. Its fields are converted with strict number and boolean
 * parsers. A reader writes its result only when every required field reads, so on failure the
 * caller's value stays untouched.
 */
#include "skyplate/premium/soap_response.h"

#include <charconv>

#include "platform/net/base64.h"
#include "platform/net/xml_tree.h"
#include "skyplate/premium/soap_envelope.h"

namespace PremiumImageryService {
namespace {

using platform::net::XmlElement;

constexpr char kSoapNamespace[] = "http://schemas.xmlsoap.org/soap/envelope/";

// Only space, tab, CR and LF are removed; text made only of these becomes empty.
std::string_view XmlTrimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

template <typename T>
std::optional<T> Number(std::string_view text) {
  text = XmlTrimmed(text);
  // from_chars rejects a leading plus, so one is dropped first. " +42 " reads as 42, while "+-5"
  // keeps its plus and fails.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-')
    text.remove_prefix(1);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole trimmed text must be consumed, so "42abc", "12.5" read as an integer, and empty text
  // all fail.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

std::optional<bool> Boolean(std::string_view text) {
  text = XmlTrimmed(text);
  // Only these four lowercase spellings are accepted; "True" or "yes" gives no value.
  if (text == "true" || text == "1")
    return true;
  if (text == "false" || text == "0")
    return false;
  return std::nullopt;
}

// The body of a SOAP 1.1 envelope, or nullptr.
const XmlElement* EnvelopeBody(const std::optional<XmlElement>& root) {
  // Both the envelope namespace and the local name must match, so an envelope in any other
  // namespace yields nullptr.
  if (!root || root->namespace_uri != kSoapNamespace || root->local_name != "Envelope")
    return nullptr;
  return root->Child(kSoapNamespace, "Body");
}

// The operation's result element in a parsed answer, or nullptr.
const XmlElement* ResultElement(const std::optional<XmlElement>& root, std::string_view operation) {
  const XmlElement* body = EnvelopeBody(root);
  if (body == nullptr)
    return nullptr;
  const XmlElement* response = body->Child(kServiceNamespace, std::string(operation) + "Response");
  if (response == nullptr)
    return nullptr;
  return response->Child(kServiceNamespace, std::string(operation) + "Result");
}

// A field that cannot be nil: its value, or nothing when it is missing, nil or unreadable.
template <typename T, typename Parse>
std::optional<T> Required(const XmlElement& parent, std::string_view name, Parse parse) {
  // nil is checked before parsing, so a nil element counts as missing rather than as empty text.
  const XmlElement* field = parent.Child(kServiceNamespace, name);
  if (field == nullptr || field->nil)
    return std::nullopt;
  return parse(field->text);
}

// A nillable base64Binary field: true when it reads, with `blob` empty for nil or missing.
bool NillableBlob(const XmlElement& parent, std::string_view name, std::optional<Blob>& blob) {
  const XmlElement* field = parent.Child(kServiceNamespace, name);
  // Reset first, so a nil or missing field leaves no earlier value behind.
  blob.reset();
  if (field == nullptr || field->nil)
    return true;
  blob = platform::net::Base64Decode(field->text);
  // Base64 that does not decode makes the whole answer unreadable.
  return blob.has_value();
}

template <typename T>
bool ReadScalarResult(std::string_view xml, std::string_view operation, T& result) {
  const auto root = platform::net::ReadXmlTree(xml, kMaxAnswerBytes);
  const XmlElement* element = ResultElement(root, operation);
  // A nil result counts as a failure, unlike a nillable field.
  if (element == nullptr || element->nil)
    return false;
  const auto value = Number<T>(element->text);
  if (!value)
    return false;
  result = *value;
  return true;
}

}  // namespace

bool ReadCheckImageIsAvailableAnswer(std::string_view xml, CheckImageIsAvailableResponse& result) {
  const auto root = platform::net::ReadXmlTree(xml, kMaxAnswerBytes);
  const XmlElement* element = ResultElement(root, "CheckImageIsAvailable");
  if (element == nullptr)
    return false;
  // Both fields are required; ImageAvailable accepts true, false, 1 or 0.
  const auto id = Required<int64_t>(*element, "ImageId", Number<int64_t>);
  const auto available = Required<bool>(*element, "ImageAvailable", Boolean);
  if (!id || !available)
    return false;
  result = {*id, *available};
  return true;
}

bool ReadRequestImageAnswer(std::string_view xml, AerolithServiceImageResponse& result) {
  const auto root = platform::net::ReadXmlTree(xml, kMaxAnswerBytes);
  const XmlElement* element = ResultElement(root, "RequestImage");
  if (element == nullptr)
    return false;
  // Fields go into a local copy and result is replaced only at the end, so a failure partway
  // through leaves the caller's response intact.
  AerolithServiceImageResponse read;
  const auto remaining =
      Required<int32_t>(*element, "NumberRemainingTransactions", Number<int32_t>);
  const auto code = Required<int32_t>(*element, "ResponseResultCode", Number<int32_t>);
  const auto resolution = Required<double>(*element, "ImageResoluton", Number<double>);
  const XmlElement* extents = element->Child(kServiceNamespace, "ImageExtents");
  // ImageExtents must be present and not nil. ActualImage may be nil or missing, but when present
  // it must decode.
  if (!remaining || !code || !resolution || extents == nullptr || extents->nil ||
      !NillableBlob(*element, "ActualImage", read.ActualImage))
    return false;
  const auto xul = Required<double>(*extents, "xul", Number<double>);
  const auto yul = Required<double>(*extents, "yul", Number<double>);
  const auto xlr = Required<double>(*extents, "xlr", Number<double>);
  const auto ylr = Required<double>(*extents, "ylr", Number<double>);
  if (!xul || !yul || !xlr || !ylr)
    return false;
  // ImageDate is optional: when it is missing or nil it stays unset, and its text is kept without
  // trimming or checking.
  if (const XmlElement* date = element->Child(kServiceNamespace, "ImageDate");
      date != nullptr && !date->nil)
    read.ImageDate = date->text;
  read.NumberRemainingTransactions = *remaining;
  read.ResponseResultCode = *code;
  read.ImageExtents = {*xul, *yul, *xlr, *ylr};
  read.ImageResoluton = *resolution;
  result = std::move(read);
  return true;
}

bool ReadGetTransactionsRemainingAnswer(std::string_view xml, double& result) {
  return ReadScalarResult(xml, "GetTransactionsRemaining", result);
}

bool ReadGetBestImageResolutionAnswer(std::string_view xml, double& result) {
  return ReadScalarResult(xml, "GetBestImageResolution", result);
}

bool ReadGetPreviewImageDetailsAnswer(std::string_view xml, int32_t& result) {
  return ReadScalarResult(xml, "GetPreviewImageDetails", result);
}

// Returns nothing unless the body holds a Fault in the envelope namespace; both fields inside the
// Fault are optional.
std::optional<SoapFault> ReadSoapFault(std::string_view xml) {
  const auto root = platform::net::ReadXmlTree(xml, kMaxAnswerBytes);
  const XmlElement* body = EnvelopeBody(root);
  const XmlElement* fault = body == nullptr ? nullptr : body->Child(kSoapNamespace, "Fault");
  if (fault == nullptr)
    return std::nullopt;
  SoapFault read;
  // SOAP 1.1 leaves faultcode and faultstring unqualified.
  if (const XmlElement* code = fault->Child("", "faultcode"))
    read.code = std::string(XmlTrimmed(code->text));
  if (const XmlElement* text = fault->Child("", "faultstring"))
    read.text = text->text;
  return read;
}

}  // namespace PremiumImageryService
