// The premium imagery service's proxy: one method per operation over a SOAP-over-HTTP client.
// A method sends one request and writes the result only when an answer of status 200 came and
// read; afterwards GetStatusCode() tells the attempt's HTTP status (-1 when none came).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/soap_socket_client.h"
#include "skyplate/premium/premium_types.h"
#include "skyplate/premium/soap_envelope.h"
#include "skyplate/premium/soap_response.h"

namespace PremiumImageryService {

inline constexpr int kHttpOk = 200;

template <typename TClient>
class CPremiumImageryServiceT {
 public:
  bool SetUrl(std::string_view url) { return client_.SetUrl(url); }
  void SetTimeout(uint32_t milliseconds) { client_.SetTimeout(milliseconds); }
  void SetProxy(std::string_view host, int port) { client_.SetProxy(host, port); }
  int GetStatusCode() const { return client_.status_code(); }
  // Drops the answer of the last call and its connection.
  void Cleanup() { client_.Cleanup(); }

  bool CheckImageIsAvailable(const CheckImageIsAvailableRequest& RequestInfo,
                             CheckImageIsAvailableResponse* result) {
    return Call("CheckImageIsAvailable", CheckImageIsAvailableBody(RequestInfo), result,
                ReadCheckImageIsAvailableAnswer);
  }
  bool RequestImage(const AerolithServiceImageRequest& RequestInfo,
                    AerolithServiceImageResponse* result) {
    return Call("RequestImage", RequestImageBody(RequestInfo), result, ReadRequestImageAnswer);
  }
  bool GetTransactionsRemaining(const std::optional<Blob>& RequestInfo, double* result) {
    return Call("GetTransactionsRemaining", GetTransactionsRemainingBody(RequestInfo), result,
                ReadGetTransactionsRemainingAnswer);
  }
  bool GetBestImageResolution(const AerolithServiceGetResolutionRequest& RequestInfo,
                              double* result) {
    return Call("GetBestImageResolution", GetBestImageResolutionBody(RequestInfo), result,
                ReadGetBestImageResolutionAnswer);
  }
  bool GetPreviewImageDetails(const AerolithServiceGetPreviewImageDetailsRequest& RequestInfo,
                              int32_t* result) {
    return Call("GetPreviewImageDetails", GetPreviewImageDetailsBody(RequestInfo), result,
                ReadGetPreviewImageDetailsAnswer);
  }

  // The fault of the last call's answer when it was one (status 500); for diagnosis only.
  std::optional<SoapFault> LastFault() const { return ReadSoapFault(client_.response_body()); }

 private:
  template <typename Result>
  bool Call(std::string_view operation, const std::string& body, Result* result,
            bool (*read)(std::string_view, Result&)) {
    if (result == nullptr)
      return false;
    if (!client_.SendRequest(SoapAction(operation), body) || client_.status_code() != kHttpOk)
      return false;
    return read(client_.response_body(), *result);
  }

  TClient client_;
};

using CPremiumImageryService = CPremiumImageryServiceT<platform::net::SoapSocketClient>;

}  // namespace PremiumImageryService
