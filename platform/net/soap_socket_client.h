// The platform's socket-based SOAP-over-HTTP client: one POST per request, written byte for
// byte as the platform's SOAP client writes it, directly or through an HTTP proxy, and the
// answer read whole (Content-Length or chunked), within a time-out for connecting and for each
// send and receive. A connection the answer lets live is kept for the client's next request to
// the same place; a new client always opens a new one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/unique_fd.h"
#include "platform/net/connect_to.h"
#include "platform/net/http_response_reader.h"
#include "platform/net/net_error.h"

namespace platform::net {

inline constexpr uint32_t kSoapClientDefaultTimeoutMs = 10'000;
inline constexpr char kSoapClientUserAgent[] = "Microsoft-ATL-Native/8.00";
// Answers with longer bodies are refused (kErrorInvalidServerResponse).
inline constexpr size_t kMaxSoapClientAnswerBytes = 16 * 1024 * 1024;

// The parts of an "http://host[:port]/path" address; the path keeps its query.
struct HttpUrl {
  Endpoint endpoint;
  std::string path;
};

// Nothing for another scheme, a host that is no host name or address, or a bad port. The
// scheme compares without regard to case; without a port it is 80, without a path "/".
std::optional<HttpUrl> ParseHttpUrl(std::string_view url);

// The exact bytes of the request for a SOAP call. `proxied` names the target in absolute form.
std::string SoapRequestBytes(const HttpUrl& url, bool proxied, std::string_view soap_action,
                             std::string_view body);

class SoapSocketClient {
 public:
  // The address the next request goes to; false (and no address) when it does not parse.
  bool SetUrl(std::string_view url);
  // The time-out of connecting and of each send and receive wait; 0 keeps the default.
  void SetTimeout(uint32_t milliseconds);
  // Sends through an HTTP proxy at host and port; an empty host connects directly.
  void SetProxy(std::string_view host, int port);

  // Posts `body` with the SOAPAction `soap_action` (sent in quotes) and reads the answer.
  // Succeeds when an answer was read whatever its status; status_code() tells which.
  NetResult<> SendRequest(std::string_view soap_action, std::string_view body);

  // The status of the last answer, or -1 when no status line came (no address, no
  // connection, a time-out, or an answer that is not HTTP). An answer whose body then fails
  // keeps its status, though SendRequest fails.
  int status_code() const { return status_code_; }
  const std::string& response_body() const { return response_body_; }

  // Drops the last answer and closes the connection.
  void Cleanup();

 private:
  // One request and its answer on the kept connection, or on a new one.
  NetResult<> Exchange(std::string_view soap_action, std::string_view body, uint32_t timeout_ms);

  std::optional<HttpUrl> url_;
  std::optional<Endpoint> proxy_;
  uint32_t timeout_ms_ = kSoapClientDefaultTimeoutMs;
  UniqueFd connection_;
  std::optional<Endpoint> connected_to_;  // the target and proxy the connection was made for
  std::optional<Endpoint> connected_via_;
  int status_code_ = -1;
  std::string response_body_;
};

}  // namespace platform::net
