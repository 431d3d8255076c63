/*
 * Fills and merges RequestOptions and turns them into the time-outs a transfer uses. Overlay lets
 * request fields win over connection fields. EffectiveTimeouts then replaces unset or zero
 * time-outs with the defaults. Both EffectiveTimeouts and CappedTimeout bound the result by the
 * test cap, read from the environment on each call.
 */
#include "platform/net/request_options.h"

#include <algorithm>

#include "platform/base/environment.h"
#include "platform/net/ascii_text.h"

namespace platform::net {
namespace {

std::optional<uint32_t> TimeoutCap() {
  const auto text = GetEnvironmentValue(kTimeoutCapVariable);
  if (!text)
    return std::nullopt;
  // An unreadable value or 0 sets no cap, so the variable can never make a time-out zero.
  const auto cap = ReadNumber<uint32_t>(*text);
  if (!cap || *cap == 0)
    return std::nullopt;
  return cap;
}

uint32_t Resolve(const std::optional<uint32_t>& value, uint32_t fallback,
                 const std::optional<uint32_t>& cap) {
  // Unset and 0 both take the fallback, and the cap applies after that. Example: value 0, fallback
  // 30000 and cap 500 give 500; value 120000 with no cap stays 120000.
  const uint32_t chosen = value.value_or(0) == 0 ? fallback : *value;
  return cap ? std::min(chosen, *cap) : chosen;
}

template <typename T>
std::optional<T> Either(const std::optional<T>& first, const std::optional<T>& second) {
  // The first value wins when it is set at all, even to 0: a request's 0 hides the connection's
  // 45000, and Resolve then turns the 0 into the default.
  return first ? first : second;
}

}  // namespace

bool RequestOptions::Set(Option option, uint32_t milliseconds) {
  switch (option) {
    case Option::kConnectTimeout:
      connect_timeout_ms = milliseconds;
      return true;
    case Option::kSendTimeout:
      send_timeout_ms = milliseconds;
      return true;
    case Option::kReceiveTimeout:
      receive_timeout_ms = milliseconds;
      return true;
    case Option::kDataSendTimeout:
      data_send_timeout_ms = milliseconds;
      return true;
    case Option::kDataReceiveTimeout:
      data_receive_timeout_ms = milliseconds;
      return true;
    // A credential option given with a number is refused here; the text overload below refuses
    // time-out options in the same way.
    default:
      return false;
  }
}

bool RequestOptions::Set(Option option, std::string text) {
  switch (option) {
    case Option::kUserName:
      user_name = std::move(text);
      return true;
    case Option::kPassword:
      password = std::move(text);
      return true;
    case Option::kProxyUserName:
      proxy_user_name = std::move(text);
      return true;
    case Option::kProxyPassword:
      proxy_password = std::move(text);
      return true;
    default:
      return false;
  }
}

RequestOptions Overlay(const RequestOptions& request, const RequestOptions& connection) {
  // The braces fill RequestOptions in member order, so these lines must follow the order of the
  // fields in the struct.
  return {
      Either(request.connect_timeout_ms, connection.connect_timeout_ms),
      Either(request.send_timeout_ms, connection.send_timeout_ms),
      Either(request.receive_timeout_ms, connection.receive_timeout_ms),
      Either(request.data_send_timeout_ms, connection.data_send_timeout_ms),
      Either(request.data_receive_timeout_ms, connection.data_receive_timeout_ms),
      Either(request.user_name, connection.user_name),
      Either(request.password, connection.password),
      Either(request.proxy_user_name, connection.proxy_user_name),
      Either(request.proxy_password, connection.proxy_password),
  };
}

Timeouts EffectiveTimeouts(const RequestOptions& options) {
  const auto cap = TimeoutCap();
  return {
      Resolve(options.connect_timeout_ms, kDefaultConnectTimeoutMs, cap),
      Resolve(options.send_timeout_ms, kDefaultTransferTimeoutMs, cap),
      Resolve(options.receive_timeout_ms, kDefaultTransferTimeoutMs, cap),
      Resolve(options.data_send_timeout_ms, kDefaultTransferTimeoutMs, cap),
      Resolve(options.data_receive_timeout_ms, kDefaultTransferTimeoutMs, cap),
  };
}

uint32_t CappedTimeout(uint32_t milliseconds) {
  const auto cap = TimeoutCap();
  return cap ? std::min(milliseconds, *cap) : milliseconds;
}

}  // namespace platform::net
