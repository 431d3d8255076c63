// What the stand-in services' programs share: their exit codes, reading a number option, and
// running until interrupted or terminated.
#pragma once

#include <signal.h>

#include <string_view>

namespace services {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// A whole decimal number within [low, high] into 'value'; false (value untouched) otherwise.
bool ParseNumberOption(std::string_view text, int low, int high, int& value);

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
