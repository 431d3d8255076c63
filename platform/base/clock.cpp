/*
 * Holds one process-wide clock state: a manual flag, the manual reading and a list of watchers.
 * Reads use the atomics without locking. Switching, advancing and watcher registration take the
 * mutex, and each clock change calls every watcher under it, so a waiter that pairs WaitUntilTick
 * with a ClockWatcher checks its deadline again after any change.
 */
#include "platform/base/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct ClockState {
  std::atomic<bool> manual{false};
  std::atomic<uint64_t> manual_now{0};
  // Serialises clock changes with watcher registration, so that a watcher is never called after
  // its destructor has returned.
  std::mutex mutex;
  std::vector<std::pair<const ClockWatcher*, std::function<void()>>> watchers;
};

// Never destroyed: threads may still wait on the clock while the process exits.
ClockState& State() {
  static auto* const state = new ClockState;
  return *state;
}

void NotifyWatchers(ClockState& state) {
  // The caller holds state.mutex, so a callback that changed the clock or made or dropped a
  // watcher would try to lock it again.
  for (const auto& watcher : state.watchers)
    watcher.second();
}

uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
  // Clamps instead of wrapping: with a = max - 5 and b = 10 the result is max, not 4.
  return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max()
                                                      : a + b;
}

}  // namespace

uint64_t TickCount() {
  const ClockState& state = State();
  if (state.manual.load())
    return state.manual_now.load();
  const auto since_start = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count());
}

void UseManualClock(uint64_t start_ms) {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  state.manual_now.store(start_ms);
  // The reading is stored before the flag, so a reader that sees the manual flag also sees the new
  // reading.
  state.manual.store(true);
  NotifyWatchers(state);
}

void AdvanceClock(uint64_t ms) {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.manual.load())
    return;
  state.manual_now.store(SaturatingAdd(state.manual_now.load(), ms));
  NotifyWatchers(state);
}

void UseRealClock() {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  state.manual.store(false);
  NotifyWatchers(state);
}

ClockWatcher::ClockWatcher(std::function<void()> on_change) {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  state.watchers.emplace_back(this, std::move(on_change));
}

ClockWatcher::~ClockWatcher() {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.watchers, [this](const auto& watcher) { return watcher.first == this; });
}

void WaitUntilTick(std::unique_lock<std::mutex>& lock, std::condition_variable& condition,
                   std::optional<uint64_t> deadline) {
  // Manual time moves only through AdvanceClock, whose watcher notification ends this wait, so no
  // timed wait is needed. A deadline that has already been reached skips the wait.
  if (!deadline || State().manual.load()) {
    if (!deadline || TickCount() < *deadline)
      condition.wait(lock);
    return;
  }
  const uint64_t now = TickCount();
  if (now >= *deadline)
    return;
  // A bounded wait keeps the duration arithmetic far from overflow; callers loop anyway.
  constexpr uint64_t kLongestWaitMs = 60 * 60 * 1000;
  condition.wait_for(lock, std::chrono::milliseconds(std::min(*deadline - now, kLongestWaitMs)));
}

void Sleep(uint64_t ms) {
  std::mutex mutex;
  std::condition_variable woken;
  const ClockWatcher watcher([&] {
    std::lock_guard guard(mutex);
    woken.notify_all();
  });
  std::unique_lock lock(mutex);
  // Under the manual clock the watcher's callback needs this mutex, so it can notify only once the
  // waiter is inside wait, and no wake-up is lost.
  const uint64_t deadline = SaturatingAdd(TickCount(), ms);
  while (TickCount() < deadline)
    WaitUntilTick(lock, woken, deadline);
}

}  // namespace platform
