// Opening a TCP connection the way every connection of the platform goes: the connect-to table
// and the name rules first (see connect_to.h), then the system's resolver for ordinary names,
// each address tried in turn, every wait bounded.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/base/unique_fd.h"
#include "platform/net/connect_to.h"
#include "platform/net/net_error.h"

namespace platform::net {

// A connected, non-blocking socket to the first hop of a request for `target`, directly or
// through `proxy`. Names that do not resolve fail with kErrorNameNotResolved, refused or
// unreachable addresses with kErrorCannotConnect, and a connection that is not made within
// `timeout_ms` with kErrorTimeout.
NetResult<UniqueFd> ConnectFirstHop(const Endpoint& target, const std::optional<Endpoint>& proxy,
                                    uint32_t timeout_ms);

// Waits until the socket can be read (or, with `for_writing`, written); kErrorTimeout when it
// cannot within `timeout_ms`.
NetResult<> WaitForSocket(int fd, bool for_writing, uint32_t timeout_ms);

}  // namespace platform::net
