// Posting a SOAP request through the session layer and taking its whole answer: the request
// goes out byte for byte as given (HTTP/1.0 POST, the caller's header lines and body), and the
// answer comes back with its status and content type, refused when it grows beyond a cap.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/net/connect_to.h"
#include "platform/net/http_session.h"
#include "platform/net/net_error.h"
#include "platform/net/request_options.h"

namespace platform::net {

// An answer longer than this fails with kErrorInvalidServerResponse.
inline constexpr size_t kMaxSoapAnswerBytes = 1024 * 1024;

struct SoapPost {
  std::string host;
  int port = 80;
  std::string path;  // "/TerraService2.asmx"
  std::string user_agent;
  std::string proxy;  // "host:port", or empty for none
  std::string accept_type = "text/*";
  // Header lines as the caller forms them (CR LF, LF or CR ended); each goes out ended by
  // CR LF, in the order given.
  std::string header_lines;
  std::string body;
  RequestOptions options;
};

struct SoapAnswer {
  int status = 0;
  std::optional<std::string> content_type;
  std::string body;
};

// Sends the post and waits for the head of the answer; the body is left to the caller to read.
NetResult<HttpRequest> SendSoapPost(const SoapPost& post);

// Sends the post and reads the whole answer, whatever its status (a SOAP fault comes with
// 500). Network failures, a body cut short and an answer over the cap are errors.
NetResult<SoapAnswer> PostSoap(const SoapPost& post);

}  // namespace platform::net
