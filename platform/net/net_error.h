// Failures of the HTTP layer as values: the original Internet library's error numbers, so that
// callers compare and report them as they would there, with a text for people.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace platform::net {

inline constexpr uint32_t kErrorInvalidParameter = 87;
inline constexpr uint32_t kErrorTimeout = 12002;
inline constexpr uint32_t kErrorInternal = 12004;
inline constexpr uint32_t kErrorInvalidUrl = 12005;
inline constexpr uint32_t kErrorNameNotResolved = 12007;
inline constexpr uint32_t kErrorIncorrectHandleState = 12019;
inline constexpr uint32_t kErrorCannotConnect = 12029;
inline constexpr uint32_t kErrorConnectionAborted = 12030;
inline constexpr uint32_t kErrorConnectionReset = 12031;
inline constexpr uint32_t kErrorInvalidServerResponse = 12152;

struct NetError {
  uint32_t code = kErrorInternal;
  std::string text;
};

// What an operation that has nothing to hand back returns on success.
struct Done {};

// Either a value or the failure that prevented it.
template <typename T = Done>
class [[nodiscard]] NetResult {
 public:
  NetResult(T value) : state_(std::move(value)) {}
  NetResult(NetError error) : state_(std::move(error)) {}

  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }

  T& value() { return std::get<T>(state_); }
  const T& value() const { return std::get<T>(state_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // The failure; only meaningful when !ok().
  const NetError& error() const { return std::get<NetError>(state_); }

 private:
  std::variant<T, NetError> state_;
};

}  // namespace platform::net
