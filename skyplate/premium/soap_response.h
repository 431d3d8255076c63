// Reading the premium imagery service's SOAP answers: the envelope, the operation's response
// element in the service namespace, its result element and the result's fields. Fields may
// come in any order and unknown elements are passed over; every field that cannot be nil must
// be there with a value of its type. A result is written only when the whole answer reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "skyplate/premium/premium_types.h"

namespace PremiumImageryService {

// The largest answer read; anything longer is malformed.
inline constexpr size_t kMaxAnswerBytes = 16 * 1024 * 1024;

bool ReadCheckImageIsAvailableAnswer(std::string_view xml, CheckImageIsAvailableResponse& result);
bool ReadRequestImageAnswer(std::string_view xml, AerolithServiceImageResponse& result);
bool ReadGetTransactionsRemainingAnswer(std::string_view xml, double& result);
bool ReadGetBestImageResolutionAnswer(std::string_view xml, double& result);
bool ReadGetPreviewImageDetailsAnswer(std::string_view xml, int32_t& result);

struct SoapFault {
  std::string code;
  std::string text;
};

// The faultcode and faultstring of a SOAP 1.1 fault, or nothing when the answer is none.
std::optional<SoapFault> ReadSoapFault(std::string_view xml);

}  // namespace PremiumImageryService
