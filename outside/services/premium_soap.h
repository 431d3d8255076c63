// The premium service's side of its SOAP messages: reading a request envelope into the
// operation and its fields, opening the sealed payloads, and writing answers and faults.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace services {

inline constexpr char kPremiumNamespace[] =
    "http://premium.skyplate.localhost/webservices/aerolith";
inline constexpr char kPremiumServicePath[] = "/wsaerolithpiws/PremiumImageryService.asmx";

struct PremiumRequest {
  std::string operation;  // the operation element's local name
  // RequestInfo's fields by name: their text, nothing for a nil field. RequestInfo's own text
  // (GetTransactionsRemaining) is under the name "RequestInfo".
  std::map<std::string, std::optional<std::string>> fields;

  // The text of a field; nothing when it is missing or nil.
  std::optional<std::string> Field(const std::string& name) const;
};

// Nothing when the body is not a SOAP 1.1 envelope holding one operation element of the
// service namespace with a RequestInfo.
std::optional<PremiumRequest> ParsePremiumRequest(std::string_view body);

// The plaintext of a Base64 field sealed by the encryption library; nothing when the field is
// empty, not Base64 or not sealed under the shared key.
std::optional<std::string> OpenSealedField(const std::optional<std::string>& base64);

// An answer envelope: <operation>Response holding <operation>Result with `result_content`
// (already XML) as its content.
std::string PremiumAnswer(std::string_view operation, std::string_view result_content);

// A SOAP 1.1 fault envelope.
std::string PremiumFault(std::string_view code, std::string_view text);

}  // namespace services
