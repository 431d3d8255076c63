/*
 * Opens the first TCP hop of a request. The connect-to table is read from the environment, the
 * route is planned for the target and the optional proxy, and the planned host is resolved with
 * getaddrinfo. Each returned address is then tried in order with a non-blocking connect bounded by
 * the time-out. WaitForSocket is the poll wait that bounds the connect here and is also exposed to
 * callers. When every address fails, the error of the last one tried is returned, so a refusal on
 * the final address wins over an earlier time-out.
 */
#include "platform/net/socket_connect.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace platform::net {
namespace {

struct AddressInfoFree {
  void operator()(addrinfo* info) const { freeaddrinfo(info); }
};
using AddressInfo = std::unique_ptr<addrinfo, AddressInfoFree>;

NetResult<AddressInfo> Resolve(const RoutePlan& plan) {
  // Names under .localhost never reach the resolver; literals in brackets lose them.
  std::string host = plan.loopback_name ? "127.0.0.1" : plan.first_hop.host;
  // A bracketed literal such as "[::1]" becomes "::1", the form getaddrinfo accepts; a host of
  // exactly "[]" is left as it is, since its size must exceed 2.
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // The port is always a decimal string from std::to_string, so no service-name lookup is needed.
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(plan.first_hop.port);
  if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || found == nullptr)
    return NetError{kErrorNameNotResolved, "the name " + plan.first_hop.host + " does not resolve"};
  return AddressInfo(found);
}

NetResult<UniqueFd> ConnectTo(const addrinfo& address, uint32_t timeout_ms) {
  // SOCK_NONBLOCK makes connect return EINPROGRESS instead of blocking, which lets the wait below
  // bound it; SOCK_CLOEXEC keeps the socket out of spawned programs.
  UniqueFd fd(socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                     address.ai_protocol));
  if (!fd.valid())
    return NetError{kErrorCannotConnect, std::string("no socket: ") + std::strerror(errno)};
  if (connect(fd.get(), address.ai_addr, address.ai_addrlen) != 0) {
    if (errno != EINPROGRESS)
      return NetError{kErrorCannotConnect, std::string("cannot connect: ") + std::strerror(errno)};
    // Writability only says the connect attempt finished; SO_ERROR then tells whether it
    // succeeded.
    if (auto ready = WaitForSocket(fd.get(), true, timeout_ms); !ready)
      return NetError{kErrorTimeout, "no connection within " + std::to_string(timeout_ms) + " ms"};
    int error = 0;
    socklen_t size = sizeof error;
    getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &size);
    if (error != 0)
      return NetError{kErrorCannotConnect, std::string("cannot connect: ") + std::strerror(error)};
  }
  const int on = 1;
  // Small writes, such as a request head, leave at once instead of waiting under Nagle's algorithm
  // for more data.
  setsockopt(fd.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

}  // namespace

NetResult<> WaitForSocket(int fd, bool for_writing, uint32_t timeout_ms) {
  pollfd entry{fd, static_cast<short>(for_writing ? POLLOUT : POLLIN), 0};
  for (;;) {
    // An interrupted poll is retried with the whole time-out again, not the remainder.
    const int ready = poll(&entry, 1, static_cast<int>(timeout_ms));
    if (ready > 0)
      return Done{};
    if (ready == 0)
      return NetError{kErrorTimeout, "no progress within " + std::to_string(timeout_ms) + " ms"};
    if (errno != EINTR)
      return NetError{kErrorInternal, std::string("poll: ") + std::strerror(errno)};
  }
}

NetResult<UniqueFd> ConnectFirstHop(const Endpoint& target, const std::optional<Endpoint>& proxy,
                                    uint32_t timeout_ms) {
  const auto table = ConnectToTableFromEnvironment();
  if (!table)
    return table.error();
  const auto plan = PlanRoute(target, proxy, *table);
  if (!plan)
    return plan.error();
  auto addresses = Resolve(*plan);
  if (!addresses)
    return addresses.error();
  // Each failed address replaces this value, so the caller sees the error of the last address
  // tried.
  NetError last{kErrorCannotConnect, "no address to connect to"};
  for (const addrinfo* address = addresses->get(); address != nullptr; address = address->ai_next) {
    auto connected = ConnectTo(*address, timeout_ms);
    if (connected)
      return connected;
    last = connected.error();
  }
  return last;
}

}  // namespace platform::net
