// HTTP sessions in the roles of the original's Internet library: a root session (user agent,
// proxy), a connection to one host and port, and requests on it whose bodies are read as a
// stream. Handles close when dropped, in any order: a request keeps what it needs of its
// connection and session. Failures are NetError values, never exceptions.
//
// Authentication: when an answer's status is 401 (server) or 407 (proxy), the caller may ask
// the user for credentials, set them as options (kUserName/kPassword for 401,
// kProxyUserName/kProxyPassword for 407) on the request or its connection and call Send again;
// credentials that are set go with every request as basic authentication.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/connect_to.h"
#include "platform/net/net_error.h"
#include "platform/net/request_options.h"

namespace platform::net {

class CurlTransfer;
class HttpConnection;
struct ConnectionState;

// The first line of a request and its accepted media types.
struct RequestLine {
  std::string verb = "GET";
  // The path and query ("ogcmap.ashx?request=GetMap"); a leading slash is added when missing.
  // Bytes that cannot stand in a request target (blanks, controls, '#', non-ASCII) are sent
  // percent-encoded.
  std::string object_name;
  // "HTTP/1.0" or "HTTP/1.1"; empty is the platform's default, HTTP/1.1.
  std::string http_version;
  // Joined into one Accept line; none sends no Accept line.
  std::vector<std::string> accept_types;
};

class HttpRequest {
 public:
  HttpRequest(HttpRequest&&) noexcept;
  HttpRequest& operator=(HttpRequest&&) noexcept;
  ~HttpRequest();

  // Options of this request; unset ones come from the connection when the request is sent.
  RequestOptions& options() { return options_; }

  // The host and port the request names, and the proxy it goes through, if any.
  const Endpoint& target() const;
  const std::optional<Endpoint>& proxy() const;

  // Sends the request with extra header lines (CR LF, LF or CR ended, see header_lines.h) and
  // an optional body, and waits for the head of the answer. The connect-to table and the name
  // rules are read now, for this connection. Sending again drops the earlier answer and sends
  // the same request anew, with the options as they are then.
  NetResult<> Send(std::string_view extra_headers = {}, std::string_view body = {});

  // The answer's status code; 0 before an answer.
  int status_code() const;
  // The value of the answer's Content-Type line as it came; nothing without one.
  std::optional<std::string> ContentType() const;
  // The value of the answer's first header line of that name.
  std::optional<std::string> Header(std::string_view name) const;

  // Reads up to `size` bytes of the body into `buffer`: the count read, 0 at the end of the
  // body, or an error (a time-out, a dropped connection, a body shorter than announced). The
  // body streams: at most a fixed small amount of it is held in memory at any time.
  NetResult<size_t> Read(char* buffer, size_t size);

 private:
  friend class HttpConnection;
  HttpRequest(std::shared_ptr<ConnectionState> connection, RequestLine line);

  std::shared_ptr<ConnectionState> connection_;
  RequestLine line_;
  RequestOptions options_;
  std::unique_ptr<CurlTransfer> transfer_;
};

class HttpConnection {
 public:
  const Endpoint& endpoint() const;
  // Options of the connection: they apply to its requests sent from then on, under each
  // request's own options.
  RequestOptions& options();

  // A request on this connection. Fails with kErrorInvalidParameter for a verb that is not a
  // token or an HTTP version other than the two supported.
  NetResult<HttpRequest> OpenRequest(RequestLine line) const;

 private:
  friend class InternetSession;
  explicit HttpConnection(std::shared_ptr<ConnectionState> state) : state_(std::move(state)) {}

  std::shared_ptr<ConnectionState> state_;
};

class InternetSession {
 public:
  // A root session. `proxy` is "host:port" ("host" alone is port 80), or empty to connect
  // directly; a proxy that does not parse fails with kErrorInvalidParameter.
  static NetResult<InternetSession> Open(std::string user_agent, std::string_view proxy = {});

  const std::string& user_agent() const { return user_agent_; }
  const std::optional<Endpoint>& proxy() const { return proxy_; }

  // A connection to a host and port (0 is the default port, 80). Nothing is resolved or
  // connected yet. Fails with kErrorInvalidUrl for a host that is not a host name or address,
  // or a port above 65535.
  NetResult<HttpConnection> Connect(std::string_view host, int port) const;

 private:
  InternetSession(std::string user_agent, std::optional<Endpoint> proxy)
      : user_agent_(std::move(user_agent)), proxy_(std::move(proxy)) {}

  std::string user_agent_;
  std::optional<Endpoint> proxy_;
};

}  // namespace platform::net
