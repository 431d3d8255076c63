/*
 * Implements the connect-to table and the host name rules. ParseConnectToTable splits the text on
 * commas, splits each entry into four fields with SplitFields, and checks ports and host
 * characters. MapEndpoint then rewrites an endpoint by the first entry that matches it.
 * ClassifyHostName and IsValidHostName judge names, and PlanRoute combines mapping and
 * classification to choose the first hop of a request.
 */
#include "platform/net/connect_to.h"

#include <arpa/inet.h>

#include "platform/base/environment.h"
#include "platform/net/ascii_text.h"

namespace platform::net {
namespace {

// Splits on ':' except inside brackets, so "[::1]" stays one field.
std::vector<std::string_view> SplitFields(std::string_view entry) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  bool in_brackets = false;
  // Brackets are not checked for balance here; IsValidHostName later judges a bracketed host. For
  // example, "example.com:80:[::1]:8080" gives the fields "example.com", "80", "[::1]" and "8080".
  for (size_t i = 0; i < entry.size(); ++i) {
    if (entry[i] == '[') {
      in_brackets = true;
    } else if (entry[i] == ']') {
      in_brackets = false;
    } else if (entry[i] == ':' && !in_brackets) {
      fields.push_back(entry.substr(start, i - start));
      start = i + 1;
    }
  }
  fields.push_back(entry.substr(start));
  return fields;
}

// An empty field is "any" (or "keep"); otherwise a port from 1 to 65535.
bool ParsePortField(std::string_view field, std::optional<int>& port) {
  if (field.empty()) {
    port.reset();
    return true;
  }
  // ReadNumber refuses blanks and a leading "+". A "-1" parses but then fails the range check.
  const auto value = ReadNumber<int>(field);
  if (!value || *value < 1 || *value > 65535)
    return false;
  port = value;
  return true;
}

NetError BadEntry(std::string_view entry, std::string_view why) {
  return {kErrorInvalidParameter, std::string(kConnectToVariable) + ": entry \"" +
                                      std::string(entry) + "\" " + std::string(why)};
}

std::string_view WithoutTrailingDot(std::string_view host) {
  if (!host.empty() && host.back() == '.')
    host.remove_suffix(1);
  return host;
}

bool IsIpLiteral(std::string_view host) {
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    const std::string inner(host.substr(1, host.size() - 2));
    in6_addr address{};
    return inet_pton(AF_INET6, inner.c_str(), &address) == 1;
  }
  const std::string text(host);
  in_addr address{};
  return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

bool IsNameUnder(std::string_view host, std::string_view domain) {
  host = WithoutTrailingDot(host);
  // "localhost", "LOCALHOST." and "a.localhost" are all under "localhost". "mylocalhost" is not,
  // because the suffix includes the dot.
  return EqualsIgnoringCase(host, domain) || EndsWithIgnoringCase(host, "." + std::string(domain));
}

}  // namespace

NetResult<ConnectToTable> ParseConnectToTable(std::string_view text) {
  ConnectToTable table;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view entry = TrimBlanks(text.substr(0, comma));
    // When no comma remains, the entry is the rest of the text and the loop ends after it.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    if (entry.empty())
      continue;
    const auto fields = SplitFields(entry);
    if (fields.size() != 4)
      return BadEntry(entry, "does not have the form HOST:PORT:ADDRESS:PORT");
    ConnectToEntry parsed;
    parsed.host = std::string(fields[0]);
    parsed.address = std::string(fields[2]);
    if (!ParsePortField(fields[1], parsed.port) || !ParsePortField(fields[3], parsed.address_port))
      return BadEntry(entry, "has a port that is not a number from 1 to 65535");
    // Empty host and address fields skip the character check, since they stand for any host and
    // for keeping the host.
    if ((!parsed.host.empty() && !IsValidHostName(parsed.host)) ||
        (!parsed.address.empty() && !IsValidHostName(parsed.address)))
      return BadEntry(entry, "has a host name with characters a host cannot have");
    table.push_back(std::move(parsed));
  }
  return table;
}

NetResult<ConnectToTable> ConnectToTableFromEnvironment() {
  return ParseConnectToTable(GetEnvironmentValue(kConnectToVariable).value_or(""));
}

Endpoint MapEndpoint(const ConnectToTable& table, const Endpoint& endpoint) {
  for (const ConnectToEntry& entry : table) {
    // Trailing dots on both the entry and the endpoint are ignored, so "example.com." matches
    // "example.com".
    const bool host_matches =
        entry.host.empty() ||
        EqualsIgnoringCase(WithoutTrailingDot(entry.host), WithoutTrailingDot(endpoint.host));
    const bool port_matches = !entry.port || *entry.port == endpoint.port;
    if (host_matches && port_matches) {
      return {entry.address.empty() ? endpoint.host : entry.address,
              entry.address_port.value_or(endpoint.port)};
    }
  }
  return endpoint;
}

NameKind ClassifyHostName(std::string_view host) {
  if (IsIpLiteral(host))
    return NameKind::kAddress;
  if (IsNameUnder(host, "localhost"))
    return NameKind::kLoopback;
  if (IsNameUnder(host, "invalid"))
    return NameKind::kNeverResolves;
  return NameKind::kOrdinary;
}

bool IsValidHostName(std::string_view host) {
  // Accepts at most 254 characters (253 + 1).
  if (host.empty() || host.size() > 253 + 1)
    return false;
  // A text that starts with "[" must be a whole bracketed IPv6 literal. Any other text is checked
  // only for its characters, so IPv4 literals pass too.
  if (host.front() == '[')
    return IsIpLiteral(host);
  for (const char c : host) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
    if (!allowed)
      return false;
  }
  return true;
}

std::optional<Endpoint> ParseHostAndPort(std::string_view text, int default_port) {
  text = TrimBlanks(text);
  const size_t bracket = text.rfind(']');
  const size_t colon = text.rfind(':');
  // A colon separates a port only when it comes after the last "]". "[::1]" has no port and
  // "[::1]:8080" has port 8080. An unbracketed "::1" is read as host "::" with port 1, and that
  // host then fails the check.
  const bool has_port =
      colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket);
  Endpoint endpoint{std::string(has_port ? text.substr(0, colon) : text), default_port};
  if (has_port) {
    std::optional<int> port;
    // An empty port, as in "host:", leaves the optional empty and is refused here, although
    // ParsePortField alone accepts it.
    if (!ParsePortField(text.substr(colon + 1), port) || !port)
      return std::nullopt;
    endpoint.port = *port;
  }
  if (!IsValidHostName(endpoint.host))
    return std::nullopt;
  return endpoint;
}

NetResult<RoutePlan> PlanRoute(const Endpoint& target, const std::optional<Endpoint>& proxy,
                               const ConnectToTable& table) {
  const auto not_resolved = [](const std::string& host) {
    return NetError{kErrorNameNotResolved, "the name " + host + " does not resolve"};
  };
  // Without a proxy, the target is not checked before mapping, so a table entry can redirect an
  // ".invalid" target. Only the mapped first hop is classified below.
  if (proxy && ClassifyHostName(target.host) == NameKind::kNeverResolves)
    return not_resolved(target.host);
  RoutePlan plan;
  plan.via_proxy = proxy.has_value();
  plan.first_hop = MapEndpoint(table, proxy ? *proxy : target);
  switch (ClassifyHostName(plan.first_hop.host)) {
    case NameKind::kNeverResolves:
      return not_resolved(plan.first_hop.host);
    case NameKind::kLoopback:
      plan.loopback_name = true;
      break;
    case NameKind::kAddress:
    case NameKind::kOrdinary:
      break;
  }
  return plan;
}

}  // namespace platform::net
