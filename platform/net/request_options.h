// The options of a connection or request, numbered as the original Internet library numbers
// them, and the time-outs that apply when a caller sets none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform::net {

enum class Option : uint32_t {
  kConnectTimeout = 2,
  kSendTimeout = 5,
  kReceiveTimeout = 6,
  kDataSendTimeout = 7,
  kDataReceiveTimeout = 8,
  kUserName = 28,
  kPassword = 29,
  kProxyUserName = 43,
  kProxyPassword = 44,
};

inline constexpr uint32_t kDefaultConnectTimeoutMs = 60'000;
inline constexpr uint32_t kDefaultTransferTimeoutMs = 30'000;

// The time-outs above bound silence only: a server that sends a byte now and then would keep a
// request alive for days. So no exchange lasts longer than this from sending the request to the
// end of its answer, whatever the time-outs: ten minutes, where the largest map image takes a
// few over the slowest modem. The test cap applies to it too.
inline constexpr uint32_t kRequestDeadlineMs = 600'000;

// Test option: when this environment variable holds a number of milliseconds, no time-out is
// longer than that, so tests of callers that fix long time-outs need not wait for them.
inline constexpr const char* kTimeoutCapVariable = "PLATFORM_NET_TIMEOUT_CAP_MS";

// Unset fields fall back to the connection's value, then to the defaults. A time-out of 0 also
// means the default: a transfer never waits without limit.
struct RequestOptions {
  std::optional<uint32_t> connect_timeout_ms;
  std::optional<uint32_t> send_timeout_ms;
  std::optional<uint32_t> receive_timeout_ms;
  std::optional<uint32_t> data_send_timeout_ms;
  std::optional<uint32_t> data_receive_timeout_ms;
  std::optional<std::string> user_name;
  std::optional<std::string> password;
  std::optional<std::string> proxy_user_name;
  std::optional<std::string> proxy_password;

  // Sets a time-out option (2, 5, 6, 7, 8); false for an option that is not a time-out.
  bool Set(Option option, uint32_t milliseconds);
  // Sets a credential option (28, 29, 43, 44); false for an option that is not a text.
  bool Set(Option option, std::string text);
};

// The options of `request`, with the unset ones taken from `connection`.
RequestOptions Overlay(const RequestOptions& request, const RequestOptions& connection);

// The time-outs a transfer uses: defaults filled in, the test cap applied.
struct Timeouts {
  uint32_t connect_ms;
  uint32_t send_ms;
  uint32_t receive_ms;
  uint32_t data_send_ms;
  uint32_t data_receive_ms;
};
Timeouts EffectiveTimeouts(const RequestOptions& options);

// A time-out fixed by a caller, with the test cap applied.
uint32_t CappedTimeout(uint32_t milliseconds);

}  // namespace platform::net
