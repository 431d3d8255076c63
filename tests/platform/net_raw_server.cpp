#include "tests/platform/net_raw_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>

namespace net_test {
namespace {

// The address's port stays 0, so bind takes a free port, and getsockname reads the chosen one
// back. On any failure an empty descriptor comes back and port is left unchanged.
platform::UniqueFd LoopbackListener(int backlog, int& port) {
  platform::UniqueFd fd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (bind(fd.get(), reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      listen(fd.get(), backlog) != 0 ||
      getsockname(fd.get(), reinterpret_cast<sockaddr*>(&address), &size) != 0)
    return {};
  port = ntohs(address.sin_port);
  return fd;
}

// The announced body length of a request head, 0 when none.
size_t ContentLength(const std::string& head) {
  // The leading CRLF makes only the start of a header line match, so text inside another header's
  // value is not taken. Lowering copies every character without changing the length, so an index
  // into lowered is also valid in head.
  const std::string key = "\r\ncontent-length:";
  std::string lowered = head;
  for (char& c : lowered)
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  const size_t at = lowered.find(key);
  if (at == std::string::npos)
    return 0;
  size_t start = at + key.size();
  // Only spaces are skipped before the number; a tab would make from_chars find no digits.
  while (start < head.size() && head[start] == ' ')
    ++start;
  size_t length = 0;
  // from_chars stops at the first non-digit, so "12\r\n" gives 12. Where no digit follows, length
  // keeps its 0.
  std::from_chars(head.data() + start, head.data() + head.size(), length);
  return length;
}

}  // namespace

RawServer::RawServer(RawAnswer answer) : answer_(std::move(answer)) {
  // A backlog of 16 lets connections that arrive while one is being answered wait in the queue.
  listener_ = LoopbackListener(16, port_);
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) == 0) {
    stop_read_.Reset(pipe_ends[0]);
    stop_write_.Reset(pipe_ends[1]);
  }
  // The thread starts last, so the listener, pipe and port are all set before Serve reads them.
  thread_ = std::thread([this] { Serve(); });
}

RawServer::~RawServer() {
  const char stop = 1;
  // The byte wakes whichever poll the thread is blocked in, whether in Serve or in Answer; the
  // write's result is ignored.
  [[maybe_unused]] const auto written = write(stop_write_.get(), &stop, 1);
  thread_.join();
}

std::string RawServer::LastRequest() const {
  std::lock_guard lock(mutex_);
  return last_request_;
}

void RawServer::Serve() {
  while (true) {
    pollfd fds[] = {{listener_.get(), POLLIN, 0}, {stop_read_.get(), POLLIN, 0}};
    // The infinite wait ends only on a connection or the stop byte. A pending stop is checked
    // first, so it wins even when a connection is also waiting.
    poll(fds, 2, -1);
    if (fds[1].revents != 0)
      return;
    platform::UniqueFd client(accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!client.valid())
      continue;
    // Counted before answering, so connections() includes accepted connections whose request never
    // completed.
    ++connections_;
    Answer(client.get());
  }
}

void RawServer::Answer(int client) {
  std::string received;
  char block[4096];
  size_t wanted = std::string::npos;
  // wanted stays npos until the blank line that ends the head has arrived. After that it is the
  // head length plus 4 plus the announced body length. For example, a head_end of 60 and a
  // Content-Length of 7 give 71.
  while (received.size() < wanted) {
    pollfd fds[] = {{client, POLLIN, 0}, {stop_read_.get(), POLLIN, 0}};
    // Five seconds without data, or the stop byte, ends the connection, and last_request_ keeps
    // its old value.
    if (poll(fds, 2, 5000) <= 0 || fds[1].revents != 0)
      return;
    const ssize_t got = read(client, block, sizeof block);
    if (got <= 0)
      return;
    received.append(block, static_cast<size_t>(got));
    const size_t head_end = received.find("\r\n\r\n");
    if (head_end != std::string::npos)
      wanted = head_end + 4 + ContentLength(received.substr(0, head_end + 2));
  }
  {
    std::lock_guard lock(mutex_);
    // Only a request that arrived completely is recorded.
    last_request_ = received;
  }
  size_t sent = 0;
  while (sent < answer_.bytes.size()) {
    const ssize_t put =
        send(client, answer_.bytes.data() + sent, answer_.bytes.size() - sent, MSG_NOSIGNAL);
    if (put <= 0)
      return;
    sent += static_cast<size_t>(put);
  }
  // The hold time counts from the moment the answer has been sent.
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(answer_.hold_open_ms);
  while (answer_.hold_open_ms > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          until - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0)
      return;
    pollfd stop{stop_read_.get(), POLLIN, 0};
    const auto wait = static_cast<int>(
        answer_.trickle_ms > 0 ? std::min<int64_t>(answer_.trickle_ms, left) : left);
    // A nonzero result means the stop byte arrived, or poll failed. Either way the connection
    // ends, and Serve closes it when client goes out of scope.
    if (poll(&stop, 1, wait) != 0)
      return;
    if (answer_.trickle_ms > 0 && send(client, "x", 1, MSG_NOSIGNAL) != 1)
      return;
  }
}

UnacceptingPort::UnacceptingPort() {
  // A backlog of 0 keeps the accept queue as short as the system allows, so the four fillers are
  // enough to fill it.
  listener_ = LoopbackListener(0, port_);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port_));
  // Fill the queue with connections nobody accepts; one more then gets no answer to its SYN.
  for (platform::UniqueFd& filler : fillers_) {
    filler.Reset(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    // The sockets are nonblocking, so each connect returns at once whether or not the handshake
    // completes.
    connect(filler.get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
  platform::UniqueFd probe(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  connect(probe.get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
  pollfd wait{probe.get(), POLLOUT, 0};
  // blocks_ is true only when the probe's connect neither completes nor fails within 300 ms, that
  // is, when poll times out and returns 0.
  blocks_ = poll(&wait, 1, 300) == 0;
}

}  // namespace net_test
