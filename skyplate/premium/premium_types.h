// The premium imagery service's message types as the proxy holds them: base64Binary as a byte
// blob, string as UTF-8 text, boolean, int, long and double as themselves. A nillable field is
// an optional: nothing is sent, and received, as an element with xsi:nil="1".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace PremiumImageryService {

using Blob = std::vector<uint8_t>;

struct CheckImageIsAvailableRequest {
  std::optional<Blob> ImageRequest;
  std::optional<Blob> AuthenticationID;
};

struct CheckImageIsAvailableResponse {
  int64_t ImageId = 0;
  bool ImageAvailable = false;
};

struct AerolithServiceImageRequest {
  std::optional<Blob> ImageRequest;
  bool MetaDataRequestFlag = false;
  std::optional<Blob> AuthenticationCredentials;
};

struct AerolithImageExtents {
  double xul = 0;
  double yul = 0;
  double xlr = 0;
  double ylr = 0;
};

struct AerolithServiceImageResponse {
  int32_t NumberRemainingTransactions = 0;
  int32_t ResponseResultCode = 0;
  std::optional<Blob> ActualImage;
  AerolithImageExtents ImageExtents;
  std::optional<std::string> ImageDate;
  double ImageResoluton = 0;  // the service spells the element so
};

struct AerolithServiceGetResolutionRequest {
  std::optional<Blob> ResolutionRequest;
  std::optional<std::string> AuthenticationID;
};

struct AerolithServiceGetPreviewImageDetailsRequest {
  std::optional<Blob> PreviewImageDetailsRequest;
  std::optional<Blob> AuthenticationID;
};

}  // namespace PremiumImageryService
