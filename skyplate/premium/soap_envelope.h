// The SOAP 1.1 request bodies of the premium imagery service, byte for byte: the envelope with
// its four prefix declarations, the operation element in the service namespace, RequestInfo
// and its fields in the order the service defines them, without whitespace between elements.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "skyplate/premium/premium_types.h"

namespace PremiumImageryService {

inline constexpr char kServiceDomain[] = "premium.skyplate.localhost";
inline constexpr char kServiceNamespace[] =
    "http://premium.skyplate.localhost/webservices/aerolith";

// The SOAPAction value of an operation, without its quotes.
std::string SoapAction(std::string_view operation);

// The request bodies, one per operation.
std::string CheckImageIsAvailableBody(const CheckImageIsAvailableRequest& request);
std::string RequestImageBody(const AerolithServiceImageRequest& request);
std::string GetTransactionsRemainingBody(const std::optional<Blob>& request);
std::string GetBestImageResolutionBody(const AerolithServiceGetResolutionRequest& request);
std::string GetPreviewImageDetailsBody(const AerolithServiceGetPreviewImageDetailsRequest& request);

}  // namespace PremiumImageryService
