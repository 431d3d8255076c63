// Timers on the replaceable clock.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/base/clock.h"
#include "platform/ui/messages.h"
#include "platform/ui/timers.h"
#include "platform/ui/window.h"
#include "platform/ui/window_styles.h"
#include "ui_recorder.h"

namespace {

using namespace platform::ui;
using ui_test::MakeWindow;

class TimerTest : public testing::Test {
 protected:
  // Each test starts from a manual clock at tick 1,000,000 and advances it by hand, so due times
  // are exact; TearDown puts the real clock back.
  void SetUp() override { platform::UseManualClock(1'000'000); }
  void TearDown() override { platform::UseRealClock(); }

  // The WM_TIMER messages waiting now, taken off the queue.
  static std::vector<Msg> TakeTimers() {
    std::vector<Msg> timers;
    Msg msg;
    // The filter takes only kWmTimer, so other queued messages stay put.
    while (PeekMessage(&msg, 0, kWmTimer, kWmTimer, kPmRemove))
      timers.push_back(msg);
    return timers;
  }
};

TEST_F(TimerTest, ATimerBecomesDueAfterItsPeriodAndLateOnesCoalesce) {
  const PLATFORM_HWND window = MakeWindow(kWsPopup);
  EXPECT_EQ(SetTimer(window, 7, 100, nullptr), 7u);
  // After 99 of the 100 ticks nothing is due; the hundredth tick makes one message stamped with
  // its due tick, 1,000,100.
  platform::AdvanceClock(99);
  EXPECT_TRUE(TakeTimers().empty());
  platform::AdvanceClock(1);
  std::vector<Msg> timers = TakeTimers();
  ASSERT_EQ(timers.size(), 1u);
  EXPECT_EQ(timers[0].hwnd, window);
  EXPECT_EQ(timers[0].wparam, 7u);
  EXPECT_EQ(timers[0].lparam, 0);
  EXPECT_EQ(timers[0].time, static_cast<uint32_t>(1'000'100));

  // 550 ticks is more than five periods, yet one message is made. The next period runs from the
  // tick it was taken, 1,000,650, so it falls due only at 1,000,750.
  platform::AdvanceClock(550);
  EXPECT_EQ(TakeTimers().size(), 1u) << "five periods late still yields one message";
  platform::AdvanceClock(99);
  EXPECT_TRUE(TakeTimers().empty()) << "the next period starts when the message was taken";
  platform::AdvanceClock(1);
  EXPECT_EQ(TakeTimers().size(), 1u);

  Msg msg;
  platform::AdvanceClock(100);
  // A due timer peeked with kPmNoRemove stays due; only KillTimer ends it.
  EXPECT_TRUE(PeekMessage(&msg, 0, 0, 0, kPmNoRemove));
  EXPECT_TRUE(PeekMessage(&msg, 0, 0, 0, kPmNoRemove)) << "peeking does not restart it";
  EXPECT_TRUE(KillTimer(window, 7));
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, kPmNoRemove));
  EXPECT_FALSE(KillTimer(window, 7));
}

TEST_F(TimerTest, PeriodsAreBroughtIntoRangeAndSettingAgainRestarts) {
  const PLATFORM_HWND window = MakeWindow(kWsPopup);
  // A period of 0 is raised to kUserTimerMinimum, so advancing exactly that much makes it due.
  SetTimer(window, 1, 0, nullptr);
  platform::AdvanceClock(kUserTimerMinimum);
  EXPECT_EQ(TakeTimers().size(), 1u);
  SetTimer(window, 1, 1000, nullptr);
  platform::AdvanceClock(500);
  // Setting it again at 500 ticks restarts the 1000-tick period, so at 1100 ticks after the first
  // set nothing is due yet.
  SetTimer(window, 1, 1000, nullptr);
  platform::AdvanceClock(600);
  EXPECT_TRUE(TakeTimers().empty());
  // The call returns 1 rather than the id 0.
  EXPECT_EQ(SetTimer(window, 0, 10, nullptr), 1u) << "a window's timer 0 still succeeds";
}

// Written by CountingCallback: the number of calls and the last id it saw.
int callback_calls = 0;
uintptr_t callback_id = 0;

void CountingCallback(PLATFORM_HWND window, unsigned message, uintptr_t id, uint32_t) {
  EXPECT_EQ(window, 0u);
  EXPECT_EQ(message, kWmTimer);
  ++callback_calls;
  callback_id = id;
}

TEST_F(TimerTest, ThreadTimersGetNewIdsAndCallTheirCallbackOnDispatch) {
  // With no window, id 0 asks for a new nonzero id, so the two calls get different ones.
  const uintptr_t first = SetTimer(0, 0, 50, CountingCallback);
  const uintptr_t second = SetTimer(0, 0, 80, CountingCallback);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_EQ(SetTimer(0, first, 500, CountingCallback), first) << "an existing id restarts";

  // first was restarted with a period of 500, so at 80 ticks only second is due.
  platform::AdvanceClock(80);
  const std::vector<Msg> timers = TakeTimers();
  ASSERT_EQ(timers.size(), 1u);
  EXPECT_EQ(timers[0].hwnd, 0u);
  EXPECT_EQ(timers[0].wparam, second);
  // Dispatching a thread timer's WM_TIMER calls its callback with window 0 and the timer's id.
  DispatchMessage(&timers[0]);
  EXPECT_EQ(callback_calls, 1);
  EXPECT_EQ(callback_id, second);

  ASSERT_TRUE(KillTimer(0, second));
  // The same message dispatched after KillTimer finds no live timer.
  DispatchMessage(&timers[0]);
  EXPECT_EQ(callback_calls, 1) << "a dead timer's callback is not called";
  Msg forged{0, kWmTimer, 1, 0x1234, 0, {}};
  EXPECT_EQ(DispatchMessage(&forged), 0) << "an arbitrary address in lparam is never called";
}

TEST_F(TimerTest, ABlockedGetMessageWakesWhenAnotherThreadAdvancesTheClock) {
  const PLATFORM_HWND window = MakeWindow(kWsPopup);
  SetTimer(window, 3, 1000, nullptr);
  std::thread advancer([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    platform::AdvanceClock(400);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    platform::AdvanceClock(600);
  });
  Msg msg;
  // GetMessage blocks on this thread. The other thread's first advance, to 400 ticks, is not
  // enough; the second reaches 1000. TickCount confirms that it woke only after both.
  ASSERT_EQ(GetMessage(&msg, 0, 0, 0), 1);
  EXPECT_EQ(msg.message, kWmTimer);
  EXPECT_EQ(platform::TickCount(), 1'001'000u);
  advancer.join();
}

TEST_F(TimerTest, MsgWaitForMessagesTimesOutOnTheClock) {
  std::thread advancer([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    platform::AdvanceClock(250);
  });
  // The 200-tick wait is measured on the manual clock, so the 250-tick advance ends it with false,
  // since no message came.
  EXPECT_FALSE(MsgWaitForMessages(200));
  advancer.join();
}

TEST_F(TimerTest, TimersBelongToTheWindowsThreadAndEndWithTheWindow) {
  const PLATFORM_HWND window = MakeWindow(kWsPopup);
  uintptr_t from_elsewhere = 1;
  // A thread that does not own the window gets 0 from SetTimer.
  std::thread([&] { from_elsewhere = SetTimer(window, 1, 10, nullptr); }).join();
  EXPECT_EQ(from_elsewhere, 0u);
  SetTimer(window, 2, 10, nullptr);
  // Destroying the window removes its timer, so nothing is due even 100 ticks later.
  DestroyWindow(window);
  platform::AdvanceClock(100);
  EXPECT_TRUE(TakeTimers().empty());
}

}  // namespace
