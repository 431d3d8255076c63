/*
 * Sets up a server's listening socket with TCP_NODELAY and a full accept queue, and lets a program
 * wait for SIGINT or SIGTERM after blocking them.
 */
#include "outside/services/service_program.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <sys/socket.h>

#include <memory>

namespace services {

int BindServer(httplib::Server& server, const std::string& address, int port) {
  // The options callback runs on the listening socket during bind, and this shared cell passes
  // that descriptor back so that listen can be called on it again below.
  auto listening = std::make_shared<int>(-1);
  server.set_socket_options([listening](socket_t socket) {
    httplib::default_socket_options(socket);
    // Connections accepted from the socket inherit it.
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    *listening = socket;
  });
  const int bound = port == 0 ? server.bind_to_any_port(address)
                              : (server.bind_to_port(address, port) ? port : -1);
  if (bound <= 0)
    return -1;
  // cpp-httplib listens with a queue of 5; listening again only widens it.
  listen(*listening, SOMAXCONN);
  return bound;
}

StopSignals::StopSignals() {
  sigemptyset(&signals_);
  sigaddset(&signals_, SIGINT);
  sigaddset(&signals_, SIGTERM);
  // Only the constructing thread's mask changes; threads created afterwards inherit it.
  pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
}

void StopSignals::Wait() const {
  int received = 0;
  sigwait(&signals_, &received);
}

}  // namespace services
