/*
 * Exercises the process-wide tick clock in its two modes: a manual clock that moves only through
 * AdvanceClock, and the real clock, which ignores it. Sleep and WaitUntilTick block until another
 * thread advances the manual clock or the mode changes. Each test first selects the mode it needs,
 * because the mode and the manual time are shared by all tests.
 */
#include "platform/base/clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <thread>

namespace {

TEST(ClockTest, ManualClockMovesOnlyWhenAdvanced) {
  platform::UseManualClock(1000);
  EXPECT_EQ(platform::TickCount(), 1000u);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(platform::TickCount(), 1000u);
  platform::AdvanceClock(250);
  EXPECT_EQ(platform::TickCount(), 1250u);
  // Adding the largest value to 1250 saturates at the maximum instead of wrapping around.
  platform::AdvanceClock(std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(platform::TickCount(), std::numeric_limits<uint64_t>::max());
}

TEST(ClockTest, RealClockIgnoresAdvanceAndMovesOnItsOwn) {
  // Starting from a manual clock shows that UseRealClock really switches modes.
  platform::UseManualClock(5);
  platform::UseRealClock();
  const uint64_t start = platform::TickCount();
  platform::AdvanceClock(1'000'000);
  EXPECT_LT(platform::TickCount() - start, 1'000'000u);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The 20 ms sleep must show up as at least 15 ticks, leaving slack for timer granularity.
  EXPECT_GE(platform::TickCount() - start, 15u);
}

TEST(ClockTest, SleepUnderManualClockEndsWhenAnotherThreadAdvancesPastIt) {
  platform::UseManualClock(0);
  std::atomic<bool> woke{false};
  std::thread sleeper([&] {
    platform::Sleep(3000);
    woke = true;
  });
  // Gives the sleeper time to start waiting before the clock moves.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // One tick short of the 3000 asked for, so the sleeper must keep waiting.
  platform::AdvanceClock(2999);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(woke);
  platform::AdvanceClock(1);
  sleeper.join();
  EXPECT_TRUE(woke);
}

TEST(ClockTest, SwitchingToTheRealClockReleasesAManualWaiterWithoutDeadline) {
  platform::UseManualClock(0);
  std::mutex mutex;
  std::condition_variable condition;
  bool notified = false;
  // The watcher's callback sets the flag under the waiter's mutex, so the waiter cannot miss the
  // wake-up between checking the flag and waiting.
  const platform::ClockWatcher watcher([&] {
    std::lock_guard lock(mutex);
    notified = true;
    condition.notify_all();
  });
  // With no deadline the waiter can only be released by the switch to the real clock.
  std::thread waiter([&] {
    std::unique_lock lock(mutex);
    while (!notified)
      platform::WaitUntilTick(lock, condition, std::nullopt);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  platform::UseRealClock();
  waiter.join();
  EXPECT_TRUE(notified);
}

}  // namespace
