// The clock that timers and waits read: the system's monotonic clock, or a manual clock that a
// test sets and advances so that long time-outs pass without waiting for them.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace platform {

// Milliseconds on the current clock. The real clock counts from an arbitrary start and never
// goes back; switching clocks may jump either way.
uint64_t TickCount();

// Switches to a manual clock that reads 'start_ms' and moves only through AdvanceClock.
void UseManualClock(uint64_t start_ms);
// Moves the manual clock forward (saturating) and wakes every waiter; nothing under the real
// clock.
void AdvanceClock(uint64_t ms);
// Back to the real clock; waiters notice at once.
void UseRealClock();

// Runs 'on_change' whenever the clock is switched or advanced, for as long as the watcher lives,
// so that a waiter checks its deadlines again. 'on_change' runs on the thread that changed the
// clock; it should take the waiter's mutex before notifying (so that no wake-up is lost) and must
// neither change the clock nor make or drop watchers.
class ClockWatcher {
 public:
  explicit ClockWatcher(std::function<void()> on_change);
  ~ClockWatcher();
  ClockWatcher(const ClockWatcher&) = delete;
  ClockWatcher& operator=(const ClockWatcher&) = delete;
};

// With 'lock' held on the mutex that guards 'condition': waits until notified or until the clock
// reaches 'deadline' (none: only a notification ends the wait). Under the manual clock only a
// notification ends it, so the waiter needs a ClockWatcher that notifies 'condition'. May return
// early; callers check their state in a loop.
void WaitUntilTick(std::unique_lock<std::mutex>& lock, std::condition_variable& condition,
                   std::optional<uint64_t> deadline);

// Blocks the calling thread until the current clock has moved on by 'ms'.
void Sleep(uint64_t ms);

}  // namespace platform
