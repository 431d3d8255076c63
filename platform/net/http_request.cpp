/*
 * Turns an HttpRequest into one libcurl exchange. Send checks the caller's header lines, adds the
 * Accept line, plans the route and fills a TransferSetup. A CurlTransfer, made on the first Send
 * and reused after that, runs the setup. The answer accessors and Read forward to that transfer,
 * and before the first Send they answer as if there were no answer.
 */
#include "platform/net/connection_state.h"
#include "platform/net/curl_transfer.h"
#include "platform/net/header_lines.h"
#include "platform/net/http_session.h"
#include "platform/net/password_cache.h"

namespace platform::net {
namespace {

// Allows printable ASCII except the blank and the characters listed; '%' passes, so escapes
// already in the name are not encoded twice.
bool MaySendAsIs(unsigned char byte) {
  return byte > 0x20 && byte < 0x7f && byte != '#' && byte != '"' && byte != '<' && byte != '>' &&
         byte != '\\' && byte != '^' && byte != '`' && byte != '{' && byte != '|' && byte != '}';
}

// Adds a leading slash when missing (an empty name becomes "/") and percent-encodes every other
// byte with two upper-case hex digits: "a b" gives "/a%20b", and the byte 0xC3 gives "%C3".
std::string RequestTarget(std::string_view object_name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string target;
  if (object_name.empty() || object_name.front() != '/')
    target += '/';
  for (const char c : object_name) {
    const auto byte = static_cast<unsigned char>(c);
    if (MaySendAsIs(byte)) {
      target += c;
    } else {
      target += '%';
      target += kHex[byte >> 4];
      target += kHex[byte & 0xf];
    }
  }
  return target;
}

}  // namespace

HttpRequest::HttpRequest(std::shared_ptr<ConnectionState> connection, RequestLine line)
    : connection_(std::move(connection)), line_(std::move(line)) {}

HttpRequest::HttpRequest(HttpRequest&&) noexcept = default;
HttpRequest& HttpRequest::operator=(HttpRequest&&) noexcept = default;
HttpRequest::~HttpRequest() = default;

const Endpoint& HttpRequest::target() const {
  return connection_->target;
}

const std::optional<Endpoint>& HttpRequest::proxy() const {
  return connection_->proxy;
}

NetResult<> HttpRequest::Send(std::string_view extra_headers, std::string_view body) {
  // Header lines are checked first, so a bad line fails before any route is planned or transfer
  // made.
  auto lines = SplitHeaderLines(extra_headers);
  if (!lines)
    return lines.error();
  if (!line_.accept_types.empty()) {
    // Types are joined with ", ": {"text/html", "image/png"} gives "Accept: text/html, image/png",
    // which goes in front of the caller's lines.
    std::string accept = "Accept: ";
    for (size_t i = 0; i < line_.accept_types.size(); ++i)
      accept += (i > 0 ? ", " : "") + line_.accept_types[i];
    lines->insert(lines->begin(), std::move(accept));
  }
  // The table is read again on every Send, not kept from an earlier one.
  auto table = ConnectToTableFromEnvironment();
  if (!table)
    return table.error();
  const Endpoint& target = connection_->target;
  auto route = PlanRoute(target, connection_->proxy, *table);
  if (!route)
    return route.error();

  TransferSetup setup;
  // The default port stays out of the address, as a proxy then sees it in the request line.
  setup.url = "http://" + target.host +
              (target.port == 80 ? "" : ":" + std::to_string(target.port)) +
              RequestTarget(line_.object_name);
  setup.target = target;
  setup.route = *route;
  setup.verb = line_.verb;
  setup.http_1_0 = line_.http_version == "HTTP/1.0";
  setup.header_lines = std::move(*lines);
  setup.body = std::string(body);
  setup.user_agent = connection_->user_agent;
  // The request's options are laid over the connection's options as they stand at this Send.
  setup.options = Overlay(options_, connection_->options);
  AddKeptLogins(setup.options, target, connection_->proxy);
  // Start drops any earlier exchange, so one transfer object serves every Send of this request.
  if (!transfer_)
    transfer_ = std::make_unique<CurlTransfer>();
  return transfer_->Start(std::move(setup));
}

int HttpRequest::status_code() const {
  return transfer_ ? static_cast<int>(transfer_->status_code()) : 0;
}

std::optional<std::string> HttpRequest::ContentType() const {
  return Header("Content-Type");
}

std::optional<std::string> HttpRequest::Header(std::string_view name) const {
  if (!transfer_)
    return std::nullopt;
  return FindHeaderValue(transfer_->head_lines(), name);
}

NetResult<size_t> HttpRequest::Read(char* buffer, size_t size) {
  // A zero size is refused rather than answered with 0, which the caller would take as the body's
  // end.
  if (buffer == nullptr || size == 0)
    return NetError{kErrorInvalidParameter, "no room to read into"};
  if (!transfer_)
    return NetError{kErrorIncorrectHandleState, "the request has not been sent"};
  return transfer_->Read(buffer, size);
}

}  // namespace platform::net
