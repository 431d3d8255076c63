/*
 * Builds each operation's request body as text by nesting helpers. Fields become elements, these
 * are wrapped in RequestInfo, and that in turn is wrapped in the operation element and the fixed
 * envelope. Blobs are base64-encoded in 76-character lines, the one text field is XML-escaped, and
 * an absent optional becomes an element with xsi:nil. SoapAction gives the matching header value.
 */
#include "skyplate/premium/soap_envelope.h"

#include "platform/net/base64.h"
#include "platform/net/xml_text.h"

namespace PremiumImageryService {
namespace {

constexpr char kEnvelopeStart[] =
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:soapenc=\"http://schemas.xmlsoap.org/soap/encoding/\"><soap:Body>";
constexpr char kEnvelopeEnd[] = "</soap:Body></soap:Envelope>";

// A nillable field: its content, or an empty element with xsi:nil when it has no value.
std::string Field(std::string_view name, const std::optional<std::string>& content) {
  // A missing ImageRequest gives <ImageRequest xsi:nil="1"/>, while a present but empty blob gives
  // <ImageRequest></ImageRequest>.
  const std::string tag(name);
  if (!content)
    return "<" + tag + " xsi:nil=\"1\"/>";
  return "<" + tag + ">" + *content + "</" + tag + ">";
}

std::optional<std::string> Base64Of(const std::optional<Blob>& blob) {
  if (!blob)
    return std::nullopt;
  return platform::net::Base64Encode(*blob, platform::net::Base64Lines::kBrokenAt76);
}

std::optional<std::string> Escaped(const std::optional<std::string>& text) {
  if (!text)
    return std::nullopt;
  return platform::net::EscapeXmlText(*text);
}

// Lowercase, as xsd:boolean spells them.
std::string Boolean(bool value) {
  return value ? "true" : "false";
}

// The operation element declares the service namespace as the default, so the unprefixed fields
// inside it belong to that namespace too.
std::string Envelope(std::string_view operation, const std::string& request_info) {
  const std::string name(operation);
  return kEnvelopeStart + ("<" + name + " xmlns=\"" + kServiceNamespace + "\">") + request_info +
         "</" + name + ">" + kEnvelopeEnd;
}

std::string RequestInfo(const std::string& fields) {
  return "<RequestInfo>" + fields + "</RequestInfo>";
}

}  // namespace

// The namespace and the operation joined by a slash, for example the namespace followed by
// "/RequestImage".
std::string SoapAction(std::string_view operation) {
  return std::string(kServiceNamespace) + "/" + std::string(operation);
}

std::string CheckImageIsAvailableBody(const CheckImageIsAvailableRequest& request) {
  return Envelope("CheckImageIsAvailable",
                  RequestInfo(Field("ImageRequest", Base64Of(request.ImageRequest)) +
                              Field("AuthenticationID", Base64Of(request.AuthenticationID))));
}

std::string RequestImageBody(const AerolithServiceImageRequest& request) {
  return Envelope(
      "RequestImage",
      RequestInfo(Field("ImageRequest", Base64Of(request.ImageRequest)) +
                  Field("MetaDataRequestFlag", Boolean(request.MetaDataRequestFlag)) +
                  Field("AuthenticationCredentials", Base64Of(request.AuthenticationCredentials))));
}

// This operation's blob is the RequestInfo element itself, with no fields inside it.
std::string GetTransactionsRemainingBody(const std::optional<Blob>& request) {
  return Envelope("GetTransactionsRemaining", Field("RequestInfo", Base64Of(request)));
}

// Here AuthenticationID is escaped text rather than base64, unlike the other operations.
std::string GetBestImageResolutionBody(const AerolithServiceGetResolutionRequest& request) {
  return Envelope("GetBestImageResolution",
                  RequestInfo(Field("ResolutionRequest", Base64Of(request.ResolutionRequest)) +
                              Field("AuthenticationID", Escaped(request.AuthenticationID))));
}

std::string GetPreviewImageDetailsBody(
    const AerolithServiceGetPreviewImageDetailsRequest& request) {
  return Envelope("GetPreviewImageDetails",
                  RequestInfo(Field("PreviewImageDetailsRequest",
                                    Base64Of(request.PreviewImageDetailsRequest)) +
                              Field("AuthenticationID", Base64Of(request.AuthenticationID))));
}

}  // namespace PremiumImageryService
