/*
 * Opens sessions, connections and requests, checking what callers pass in before any network work.
 * InternetSession::Open checks the user agent, starts the transfer library and parses an optional
 * proxy. Connect copies the agent and the proxy into a new ConnectionState together with the
 * target. OpenRequest checks the request line and hands that same shared state to each
 * HttpRequest, so a connection and its requests read one state.
 */
#include "platform/net/http_session.h"

#include "platform/net/ascii_text.h"
#include "platform/net/connection_state.h"
#include "platform/net/curl_transfer.h"

namespace platform::net {
namespace {

constexpr int kDefaultHttpPort = 80;

// Accepts only ASCII letters, '-' and '_': "GET" and "M-SEARCH" pass, while an empty verb or one
// holding a digit or a space fails.
bool IsToken(std::string_view text) {
  if (text.empty())
    return false;
  for (const char c : text) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_'))
      return false;
  }
  return true;
}

}  // namespace

NetResult<InternetSession> InternetSession::Open(std::string user_agent, std::string_view proxy) {
  for (const char c : user_agent) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      return NetError{kErrorInvalidParameter, "the user agent holds a control character"};
  }
  CurlTransfer::InitialiseLibrary();
  // A proxy of only blanks means no proxy, not an error.
  if (TrimBlanks(proxy).empty())
    return InternetSession(std::move(user_agent), std::nullopt);
  auto endpoint = ParseHostAndPort(proxy, kDefaultHttpPort);
  if (!endpoint)
    return NetError{kErrorInvalidParameter, "not a proxy host and port: " + std::string(proxy)};
  return InternetSession(std::move(user_agent), std::move(endpoint));
}

NetResult<HttpConnection> InternetSession::Connect(std::string_view host, int port) const {
  if (!IsValidHostName(host))
    return NetError{kErrorInvalidUrl, "not a host name: \"" + std::string(host) + "\""};
  if (port < 0 || port > 65535)
    return NetError{kErrorInvalidUrl, "not a port: " + std::to_string(port)};
  auto state = std::make_shared<ConnectionState>();
  state->user_agent = user_agent_;
  state->proxy = proxy_;
  // Port 0 stands for the default 80; ports 1 to 65535 are kept as given.
  state->target = {std::string(host), port == 0 ? kDefaultHttpPort : port};
  return HttpConnection(std::move(state));
}

const Endpoint& HttpConnection::endpoint() const {
  return state_->target;
}

RequestOptions& HttpConnection::options() {
  return state_->options;
}

NetResult<HttpRequest> HttpConnection::OpenRequest(RequestLine line) const {
  if (!IsToken(line.verb))
    return NetError{kErrorInvalidParameter, "not a request verb: \"" + line.verb + "\""};
  if (!line.http_version.empty() && line.http_version != "HTTP/1.0" &&
      line.http_version != "HTTP/1.1")
    return NetError{kErrorInvalidParameter, "unsupported HTTP version: " + line.http_version};
  for (const std::string& type : line.accept_types) {
    // A CR or LF inside an accept type would end its header line early and start another, so such
    // types are refused.
    if (type.find_first_of("\r\n") != std::string::npos)
      return NetError{kErrorInvalidParameter, "an accept type holds a line break"};
  }
  return HttpRequest(state_, std::move(line));
}

}  // namespace platform::net
