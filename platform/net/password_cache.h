// Logins the user gave in the login dialog, kept in memory for the life of the process, so that
// later requests to the same server, or through the same proxy, log in without asking again (as
// the original's Internet library keeps them). Credentials set on a request or its connection
// always win over kept ones.
#pragma once

#include <optional>
#include <string>

#include "platform/net/connect_to.h"
#include "platform/net/request_options.h"

namespace platform::net {

struct Login {
  std::string user_name;
  std::string password;
};

// Keeps a login for a server (proxy false) or a proxy, by host (any case) and port, replacing
// the one kept before.
void KeepLogin(bool proxy, const Endpoint& where, Login login);

// The login kept for a server or proxy, if any.
std::optional<Login> KeptLogin(bool proxy, const Endpoint& where);

// Fills the credentials that `options` lacks from the logins kept for `target` and, when the
// request goes through one, for `proxy`.
void AddKeptLogins(RequestOptions& options, const Endpoint& target,
                   const std::optional<Endpoint>& proxy);

}  // namespace platform::net
