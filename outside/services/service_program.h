// What the stand-in services' programs share: their exit codes, reading a number option,
// binding a server's listening socket, and running until interrupted or terminated.
#pragma once

#include <httplib.h>
#include <signal.h>

#include <string>

namespace services {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Binds the server to the address and port (0: a free one) and returns the port, or -1. The
// socket listens with the system's full accept queue, as a real web server does, so that a burst
// of clients is not held back by connection retries; answers go out without waiting for the
// client's acknowledgement of an earlier segment (cpp-httplib sends an answer's head and body
// apart, and a kept-alive client would wait for its delayed acknowledgement in between).
int BindServer(httplib::Server& server, const std::string& address, int port);

// Blocks SIGINT and SIGTERM from construction on, so that Wait takes them and stopping is
// orderly (no handler runs in the middle of serving). Construct it before starting threads.
class StopSignals {
 public:
  StopSignals();
  // Returns once SIGINT or SIGTERM arrives.
  void Wait() const;

 private:
  sigset_t signals_;
};

}  // namespace services
