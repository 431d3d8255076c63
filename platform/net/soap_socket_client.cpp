/*
 * Sends SOAP posts over a plain socket with hand-built HTTP/1.1 request bytes, and keeps the
 * connection between calls while the server allows it. SendRequest checks the address and proxy,
 * drops a kept connection that leads elsewhere, and calls Exchange at most twice. Exchange
 * connects when needed, writes with SendAll, and reads through SocketSource and
 * HttpResponseReader. Each wait is bounded by the time-out, and the whole send and read by one
 * deadline.
 */
#include "platform/net/soap_socket_client.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <variant>

#include "platform/net/ascii_text.h"
#include "platform/net/request_options.h"
#include "platform/net/socket_connect.h"

namespace platform::net {
namespace {

constexpr int kHttpPort = 80;

using Clock = std::chrono::steady_clock;

// How long the next wait of an exchange may last: its time-out, and no further than its deadline.
NetResult<uint32_t> WaitLimit(uint32_t timeout_ms, Clock::time_point deadline) {
  // Example: a time-out of 30000 ms with 12000 ms left gives 12000. Once the deadline has passed,
  // the wait fails as a time-out rather than waiting 0 ms.
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  if (left <= 0) {
    return NetError{kErrorTimeout, "the answer was not complete within " +
                                       std::to_string(CappedTimeout(kRequestDeadlineMs)) + " ms"};
  }
  return static_cast<uint32_t>(std::min<int64_t>(timeout_ms, left));
}

NetResult<> WaitWithin(int fd, bool for_writing, uint32_t timeout_ms, Clock::time_point deadline) {
  const auto limit = WaitLimit(timeout_ms, deadline);
  if (!limit)
    return limit.error();
  return WaitForSocket(fd, for_writing, *limit);
}

// The bytes of an answer from a socket, each wait bounded, and all of them by the deadline.
class SocketSource : public ByteSource {
 public:
  SocketSource(int fd, uint32_t timeout_ms, Clock::time_point deadline)
      : fd_(fd), timeout_ms_(timeout_ms), deadline_(deadline) {}

  NetResult<size_t> Receive(char* buffer, size_t size) override {
    for (;;) {
      // A result of 0 means the peer closed, and that 0 goes to the reader as the end of the
      // bytes. EINTR retries at once. EAGAIN means nothing has arrived yet, so the loop waits for
      // the socket to become readable and tries again.
      const ssize_t got = recv(fd_, buffer, size, 0);
      if (got >= 0)
        return static_cast<size_t>(got);
      if (errno == EINTR)
        continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK)
        return NetError{kErrorConnectionReset, std::string("receive: ") + std::strerror(errno)};
      if (auto ready = WaitWithin(fd_, false, timeout_ms_, deadline_); !ready)
        return ready.error();
    }
  }

 private:
  const int fd_;
  const uint32_t timeout_ms_;
  const Clock::time_point deadline_;
};

NetResult<> SendAll(int fd, std::string_view bytes, uint32_t timeout_ms,
                    Clock::time_point deadline) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL makes a write to a closed peer fail with an error instead of raising SIGPIPE; a
    // short write only advances the view.
    const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent >= 0) {
      bytes.remove_prefix(static_cast<size_t>(sent));
      continue;
    }
    if (errno == EINTR)
      continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK)
      return NetError{kErrorConnectionReset, std::string("send: ") + std::strerror(errno)};
    if (auto ready = WaitWithin(fd, true, timeout_ms, deadline); !ready)
      return ready.error();
  }
  return Done{};
}

std::string HostHeader(const Endpoint& endpoint) {
  // Port 80 is left out of the Host line: a host at port 80 gives "host", and at 8080 it gives
  // "host:8080".
  return endpoint.port == kHttpPort ? endpoint.host
                                    : endpoint.host + ":" + std::to_string(endpoint.port);
}

}  // namespace

std::optional<HttpUrl> ParseHttpUrl(std::string_view url) {
  static constexpr std::string_view kScheme = "http://";
  if (url.size() < kScheme.size() || !EqualsIgnoringCase(url.substr(0, kScheme.size()), kScheme))
    return std::nullopt;
  url.remove_prefix(kScheme.size());
  const size_t slash = url.find('/');
  const std::string_view authority = url.substr(0, slash);
  // An empty port ("host:") is as wrong as a bad one.
  if (authority.empty() || authority.back() == ':')
    return std::nullopt;
  auto endpoint = ParseHostAndPort(authority, kHttpPort);
  if (!endpoint)
    return std::nullopt;
  return HttpUrl{std::move(*endpoint),
                 slash == std::string_view::npos ? "/" : std::string(url.substr(slash))};
}

std::string SoapRequestBytes(const HttpUrl& url, bool proxied, std::string_view soap_action,
                             std::string_view body) {
  const std::string host = HostHeader(url.endpoint);
  std::string request = "POST " + (proxied ? "http://" + host + url.path : url.path) +
                        " HTTP/1.1\r\n"
                        "Host: " +
                        host +
                        "\r\n"
                        "Content-Length: " +
                        std::to_string(body.size()) +
                        "\r\n"
                        "Content-Type: text/xml; charset=utf-8\r\n"
                        "SOAPAction: \"" +
                        std::string(soap_action) +
                        "\"\r\n"
                        "Accept: text/xml\r\n"
                        "User-Agent: " +
                        kSoapClientUserAgent + "\r\n\r\n";
  request += body;
  return request;
}

bool SoapSocketClient::SetUrl(std::string_view url) {
  url_ = ParseHttpUrl(url);
  return url_.has_value();
}

void SoapSocketClient::SetTimeout(uint32_t milliseconds) {
  timeout_ms_ = milliseconds == 0 ? kSoapClientDefaultTimeoutMs : milliseconds;
}

void SoapSocketClient::SetProxy(std::string_view host, int port) {
  if (host.empty())
    proxy_.reset();
  else
    proxy_ = Endpoint{std::string(host), port};
}

NetResult<> SoapSocketClient::SendRequest(std::string_view soap_action, std::string_view body) {
  // These are cleared first, so a failed call never leaves the previous answer's status or body
  // behind.
  status_code_ = -1;
  response_body_.clear();
  if (!url_)
    return NetError{kErrorInvalidUrl, "no valid service address"};
  if (proxy_ && !IsValidHostName(proxy_->host))
    return NetError{kErrorInvalidUrl, "the proxy " + proxy_->host + " is no host name"};
  const uint32_t timeout_ms = CappedTimeout(timeout_ms_);
  // A kept connection serves only the same target through the same proxy; otherwise it is dropped,
  // and Exchange connects anew.
  if (connection_.valid() && (connected_to_ != url_->endpoint || connected_via_ != proxy_))
    connection_.Reset();
  // A kept connection may have been closed by the peer meanwhile: then the request goes once
  // more on a new one.
  const bool reusing = connection_.valid();
  auto exchange = Exchange(soap_action, body, timeout_ms);
  // The retry happens only on a reused connection, only for an abort or a reset, and only while no
  // status line was read. A failure on a fresh connection, or after the status was known, is
  // returned as it is.
  if (!exchange && reusing && status_code_ == -1 &&
      (exchange.error().code == kErrorConnectionAborted ||
       exchange.error().code == kErrorConnectionReset))
    exchange = Exchange(soap_action, body, timeout_ms);
  return exchange;
}

NetResult<> SoapSocketClient::Exchange(std::string_view soap_action, std::string_view body,
                                       uint32_t timeout_ms) {
  if (!connection_.valid()) {
    auto connected = ConnectFirstHop(url_->endpoint, proxy_, timeout_ms);
    if (!connected)
      return connected.error();
    connection_ = std::move(*connected);
    connected_to_ = url_->endpoint;
    connected_via_ = proxy_;
  }
  const std::string request = SoapRequestBytes(*url_, proxy_.has_value(), soap_action, body);
  // The deadline starts after connecting, so it bounds sending and reading, not the connect
  // itself; the test cap shortens it too.
  const auto deadline = Clock::now() + std::chrono::milliseconds(CappedTimeout(kRequestDeadlineMs));
  if (auto sent = SendAll(connection_.get(), request, timeout_ms, deadline); !sent) {
    // A failed send or read leaves the connection in an unknown state, so it is dropped, and the
    // next call connects anew.
    connection_.Reset();
    return sent.error();
  }
  SocketSource source(connection_.get(), timeout_ms, deadline);
  auto answer = HttpResponseReader(source, kMaxSoapClientAnswerBytes).Read();
  if (auto* failure = std::get_if<HttpReadFailure>(&answer)) {
    connection_.Reset();
    // A reader failure with status 0 read no status line; keeping -1 in that case lets SendRequest
    // retry.
    status_code_ = failure->status == 0 ? -1 : failure->status;
    return failure->error;
  }
  auto& response = std::get<HttpResponse>(answer);
  status_code_ = response.status;
  response_body_ = std::move(response.body);
  // Only an answer that allows keep-alive leaves the connection open for the next call.
  if (!response.keep_alive)
    connection_.Reset();
  return Done{};
}

void SoapSocketClient::Cleanup() {
  status_code_ = -1;
  response_body_.clear();
  connection_.Reset();
}

}  // namespace platform::net
