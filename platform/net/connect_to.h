// The connect-to table and the platform's own name rules, which decide where a connection for a
// host and port really goes before anything is resolved. The table comes from the environment
// variable PLATFORM_CONNECT_TO: entries "HOST:PORT:ADDRESS:PORT" separated by commas, as curl's
// --connect-to takes them. An empty HOST or PORT matches any; an empty ADDRESS or PORT keeps the
// original one. IPv6 addresses are written in brackets ("[::1]").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/net_error.h"

namespace platform::net {

inline constexpr std::string_view kConnectToVariable = "PLATFORM_CONNECT_TO";

struct Endpoint {
  std::string host;
  int port = 0;

  bool operator==(const Endpoint&) const = default;
};

struct ConnectToEntry {
  std::string host;                 // empty: any host
  std::optional<int> port;          // none: any port
  std::string address;              // empty: keep the host
  std::optional<int> address_port;  // none: keep the port
};

using ConnectToTable = std::vector<ConnectToEntry>;

// Parses a table. Blanks around entries are ignored and empty entries skipped. An entry without
// four fields, or with a port that is not a number from 1 to 65535, makes the whole table fail:
// a mistyped mapping must never quietly send traffic somewhere else.
NetResult<ConnectToTable> ParseConnectToTable(std::string_view text);

// The table as the environment holds it now; an unset or empty variable is an empty table.
NetResult<ConnectToTable> ConnectToTableFromEnvironment();

// Where a connection to the endpoint goes: the first entry that matches it (host names compare
// without regard to ASCII case), else the endpoint itself.
Endpoint MapEndpoint(const ConnectToTable& table, const Endpoint& endpoint);

enum class NameKind {
  kLoopback,       // "localhost" and names under ".localhost": 127.0.0.1, no DNS asked
  kNeverResolves,  // names under ".invalid": fail at once, no DNS asked
  kAddress,        // an IPv4 or bracketed IPv6 literal
  kOrdinary,       // anything else goes to the system's resolver
};

// How the platform resolves a host name (a trailing dot is ignored).
NameKind ClassifyHostName(std::string_view host);

// Whether a text may stand as the host of an address: letters, digits, '-', '.', '_', or an
// IPv6 literal in brackets. Anything else (slashes, '@', spaces, control characters) is refused
// so a host can never smuggle a path or credentials into the address.
bool IsValidHostName(std::string_view host);

// Parses "host:port", or "host" alone with the default port; IPv6 literals in brackets.
// Nothing for an invalid host name or a port that is not a number from 1 to 65535.
std::optional<Endpoint> ParseHostAndPort(std::string_view text, int default_port);

// The first hop of a request: where its TCP connection goes and how that name is resolved.
struct RoutePlan {
  Endpoint first_hop;          // the proxy, or the target after the table
  bool via_proxy = false;      // the proxy then makes the connection to the target itself
  bool loopback_name = false;  // first_hop.host resolves to 127.0.0.1 without DNS
};

// Plans a request to `target`, directly or through `proxy`. The table maps the endpoint that
// the platform connects to: the target, or the proxy when there is one. The name rules apply to
// the name that is really resolved, after the table. A target under ".invalid" fails even
// through a proxy, since it names nothing anywhere.
NetResult<RoutePlan> PlanRoute(const Endpoint& target, const std::optional<Endpoint>& proxy,
                               const ConnectToTable& table);

}  // namespace platform::net
