// Purpose-made loopback servers for tests of the HTTP layer that need what a real HTTP server
// will not do: record the exact bytes of a request, answer with malformed or cut-off bytes,
// or never accept a connection at all.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "platform/base/unique_fd.h"

namespace net_test {

struct RawAnswer {
  std::string bytes;     // sent once the request's head and announced body have arrived
  int hold_open_ms = 0;  // then the connection stays open this long before it is closed
  int trickle_ms = 0;    // while it is held open, one more byte ("x") goes every this many ms
};

// Serves one connection after another on 127.0.0.1 with the same answer, until destroyed.
class RawServer {
 public:
  explicit RawServer(RawAnswer answer);
  ~RawServer();

  int port() const { return port_; }
  // The bytes of the last complete request received, exactly as they came.
  std::string LastRequest() const;
  int connections() const { return connections_; }

 private:
  void Serve();
  void Answer(int client);

  const RawAnswer answer_;
  platform::UniqueFd listener_;
  platform::UniqueFd stop_read_;
  platform::UniqueFd stop_write_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::string last_request_;
  std::atomic<int> connections_{0};
  std::thread thread_;
};

// A port whose listen queue is full and is never accepted from: connecting to it hangs until
// the client's connect time-out.
class UnacceptingPort {
 public:
  UnacceptingPort();
  int port() const { return port_; }
  // False when the system accepts connections beyond the queue (no time-out can be provoked).
  bool blocks_connections() const { return blocks_; }

 private:
  platform::UniqueFd listener_;
  platform::UniqueFd fillers_[4];
  int port_ = 0;
  bool blocks_ = false;
};

}  // namespace net_test
