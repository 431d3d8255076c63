// What a connection hands on to its requests: the session's settings, the target and the
// connection's options, shared so that any handle may be dropped first.
#pragma once

#include <optional>
#include <string>

#include "platform/net/connect_to.h"
#include "platform/net/request_options.h"

namespace platform::net {

struct ConnectionState {
  std::string user_agent;
  std::optional<Endpoint> proxy;
  Endpoint target;
  RequestOptions options;
};

}  // namespace platform::net
