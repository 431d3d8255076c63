// Reading one HTTP/1.x answer from a byte stream: the status line, the header lines and the
// body, whether its length comes with Content-Length, with chunked transfer coding or as the
// rest of the connection. Every part is bounded, so a hostile or broken peer gets a clear
// failure, never unbounded memory or a crash.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/net/net_error.h"

namespace platform::net {

// Bounds of an answer's head: one line, all lines together, the number of header lines.
inline constexpr size_t kMaxHttpLineBytes = 8 * 1024;
inline constexpr size_t kMaxHttpHeadBytes = 64 * 1024;
inline constexpr size_t kMaxHttpHeaderLines = 100;

// Where the answer's bytes come from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes into `buffer`: the count, 0 when the peer has closed, or an error.
  virtual NetResult<size_t> Receive(char* buffer, size_t size) = 0;
};

struct HttpResponse {
  int status = 0;
  std::string version;  // "HTTP/1.1"
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // Whether the connection may carry another request: HTTP/1.1 unless "Connection: close",
  // HTTP/1.0 only with "Connection: keep-alive", never when the body ran to the close.
  bool keep_alive = false;

  // The value of the first header of that name (any case), or nothing.
  std::optional<std::string_view> Header(std::string_view name) const;
};

struct HttpReadFailure {
  NetError error;
  // Whether a status line had been read before the failure (and which status it gave).
  int status = 0;
};

// Reads one answer, skipping interim 1xx answers. A status line that is not HTTP/1.x with a
// three-digit code fails with kErrorInvalidServerResponse and status 0; so do a head over the
// bounds, a bad Content-Length or chunk size, and a body over `max_body_bytes` (with the status
// read so far). A connection closed early fails with kErrorConnectionAborted.
class HttpResponseReader {
 public:
  HttpResponseReader(ByteSource& source, size_t max_body_bytes)
      : source_(source), max_body_bytes_(max_body_bytes) {}

  std::variant<HttpResponse, HttpReadFailure> Read();

 private:
  NetResult<> Fill();
  NetResult<std::string> ReadLine();
  NetResult<> ReadExactly(size_t count, std::string& out);
  NetResult<> ReadChunkedBody(std::string& body);
  NetResult<> ReadToClose(std::string& body);

  ByteSource& source_;
  const size_t max_body_bytes_;
  std::string buffer_;
  size_t start_ = 0;
  bool closed_ = false;
};

}  // namespace platform::net
