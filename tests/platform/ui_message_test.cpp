// Message queues: posting, sending within and across threads, getting, peeking, translating.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "platform/ui/input.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/messages.h"
#include "platform/ui/update_region.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"
#include "ui_recorder.h"

namespace {

using namespace platform::ui;
using ui_test::MakeWindow;

// Keeps only the message numbers, in the order taken, so a pumped sequence can be compared as one
// vector.
std::vector<unsigned> MessagesOf(const std::vector<Msg>& taken) {
  std::vector<unsigned> numbers;
  for (const Msg& msg : taken)
    numbers.push_back(msg.message);
  return numbers;
}

TEST(MessageQueueTest, PostedMessagesComeFirstThenQuitThenInputThenPaint) {
  const PLATFORM_HWND window = MakeWindow(kWsPopup | kWsVisible);
  SetFocus(window);
  ui_test::PumpMessages();
  InvalidateRect(window, nullptr, false);
  SendKeyInput(kVkF1, true);
  PostQuitMessage(3);
  ASSERT_TRUE(PostMessage(window, kWmUser, 1, 2));
  // Although the quit was requested before these posts, both come out ahead of it.
  ASSERT_TRUE(PostMessage(0, kWmApp, 0, 0)) << "window 0 posts to the calling thread";

  Msg msg;
  ASSERT_EQ(GetMessage(&msg, 0, 0, 0), 1);
  EXPECT_EQ(msg.hwnd, window);
  EXPECT_EQ(msg.message, kWmUser);
  EXPECT_EQ(msg.wparam, 1u);
  EXPECT_EQ(msg.lparam, 2);
  ASSERT_EQ(GetMessage(&msg, 0, 0, 0), 1);
  EXPECT_EQ(msg.hwnd, 0u);
  EXPECT_EQ(msg.message, kWmApp);
  // WM_QUIT makes GetMessage return 0 and carries the exit code 3 in wparam. Input comes after it,
  // and paint comes last.
  ASSERT_EQ(GetMessage(&msg, 0, 0, 0), 0);
  EXPECT_EQ(msg.message, kWmQuit);
  EXPECT_EQ(msg.wparam, 3u);
  ASSERT_EQ(GetMessage(&msg, 0, 0, 0), 1);
  EXPECT_EQ(msg.message, kWmKeyDown);
  ASSERT_EQ(GetMessage(&msg, 0, 0, 0), 1);
  EXPECT_EQ(msg.message, kWmPaint);
  EXPECT_TRUE(PeekMessage(&msg, 0, 0, 0, kPmRemove)) << "WM_PAINT stays until validated";
  DispatchMessage(&msg);
  // Once the message has been dispatched, no further WM_PAINT is reported.
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, kPmRemove));
}

TEST(MessageQueueTest, PeekFiltersByWindowAndRange) {
  const PLATFORM_HWND frame = MakeWindow(kWsPopup);
  const PLATFORM_HWND child = MakeWindow(kWsChild, frame);
  const PLATFORM_HWND other = MakeWindow(kWsPopup);
  PostMessage(other, kWmUser + 1, 0, 0);
  PostMessage(child, kWmUser + 2, 0, 0);
  PostThreadMessage(GetCurrentThreadId(), kWmUser + 3, 0, 0);
  PostMessage(frame, kWmApp, 0, 0);

  Msg msg;
  ASSERT_TRUE(PeekMessage(&msg, frame, 0, 0, kPmNoRemove));
  EXPECT_EQ(msg.message, kWmUser + 2) << "a window filter takes its descendants' messages";
  ASSERT_TRUE(PeekMessage(&msg, frame, kWmApp, kWmApp, kPmRemove));
  EXPECT_EQ(msg.hwnd, frame);
  // kThreadMessagesOnly takes only the message posted with no window.
  ASSERT_TRUE(PeekMessage(&msg, kThreadMessagesOnly, 0, 0, kPmRemove));
  EXPECT_EQ(msg.message, kWmUser + 3);
  // With first > last, the filter matches numbers ≥ kWmUser + 3 or ≤ kWmUser + 1. kWmUser + 3 is
  // already gone, so kWmUser + 1 is taken.
  ASSERT_TRUE(PeekMessage(&msg, 0, kWmUser + 3, kWmUser + 1, kPmRemove))
      << "a backwards range takes the numbers from first up and from last down";
  EXPECT_EQ(msg.message, kWmUser + 1);
  EXPECT_FALSE(PeekMessage(&msg, 0, kWmUser + 3, kWmUser + 1, kPmRemove));
  EXPECT_FALSE(PeekMessage(&msg, other, 0, 0, kPmRemove));
  EXPECT_EQ(MessagesOf(ui_test::PumpMessages()), (std::vector<unsigned>{kWmUser + 2}));
  // A handle that names no window, or a null Msg, fails: PeekMessage returns false and GetMessage
  // returns -1.
  EXPECT_FALSE(PeekMessage(&msg, 0xDEADBEEF, 0, 0, kPmRemove));
  EXPECT_FALSE(PeekMessage(nullptr, 0, 0, 0, kPmRemove));
  EXPECT_EQ(GetMessage(nullptr, 0, 0, 0), -1);
  EXPECT_EQ(GetMessage(&msg, 0xDEADBEEF, 0, 0), -1);
}

TEST(MessageQueueTest, PostingIsRefusedWhereTheReceiverCouldNotCope) {
  const PLATFORM_HWND window = MakeWindow(kWsPopup);
  EXPECT_FALSE(PostMessage(0xDEADBEEF, kWmUser, 0, 0));
  // Posting to the desktop window is refused.
  EXPECT_FALSE(PostMessage(GetDesktopWindow(), kWmUser, 0, 0));
  for (const unsigned message :
       {kWmSetText, kWmGetText, kWmCreate, kWmNcCreate, kWmWindowPosChanging, kWmGetMinMaxInfo})
    EXPECT_FALSE(PostMessage(window, message, 0, reinterpret_cast<intptr_t>("stack")));
  // A thread id with no queue is refused, and nothing reached this thread's queue.
  EXPECT_FALSE(PostThreadMessage(GetCurrentThreadId() + 1000, kWmUser, 0, 0));
  EXPECT_TRUE(ui_test::PumpMessages().empty());
}

TEST(MessageQueueTest, SendCallsTheProcedureDirectlyOnTheSameThread) {
  // Static so that the captureless lambda can be used as a window procedure.
  static int depth = 0;
  constexpr auto proc = [](PLATFORM_HWND hwnd, unsigned message, uintptr_t wparam,
                           intptr_t lparam) -> intptr_t {
    if (message != kWmUser)
      return DefWindowProc(hwnd, message, wparam, lparam);
    ++depth;
    return wparam == 0 ? 100 : SendMessage(hwnd, kWmUser, wparam - 1, lparam) + 1;
  };
  ASSERT_NE(RegisterClass({0, proc, 0, "Counting"}), 0);
  const PLATFORM_HWND window =
      CreateWindowEx(0, "Counting", "", kWsPopup, 0, 0, 1, 1, 0, 0, nullptr);
  // wparam 3 recurses down to 0, which returns 100. Each of the three returns on the way up adds
  // 1, giving 103 over four calls.
  EXPECT_EQ(SendMessage(window, kWmUser, 3, 0), 103);
  EXPECT_EQ(depth, 4);
  // The desktop window does not handle the message and answers 0.
  EXPECT_EQ(SendMessage(GetDesktopWindow(), kWmUser, 0, 0), 0);
}

TEST(MessageQueueTest, SendToAnotherThreadWaitsForItsAnswer) {
  std::promise<PLATFORM_HWND> made;
  std::atomic<bool> stop{false};
  std::thread owner([&] {
    constexpr auto proc = [](PLATFORM_HWND hwnd, unsigned message, uintptr_t wparam,
                             intptr_t lparam) -> intptr_t {
      if (message == kWmUser)
        return static_cast<intptr_t>(wparam * 2);
      return DefWindowProc(hwnd, message, wparam, lparam);
    };
    RegisterClass({0, proc, 0, "Doubler"});
    made.set_value(CreateWindowEx(0, "Doubler", "", kWsPopup, 0, 0, 1, 1, 0, 0, nullptr));
    Msg msg;
    while (!stop) {
      // Waits up to 50 ms, then dispatches whatever arrived, including the main thread's send. The
      // loop rechecks stop each round.
      MsgWaitForMessages(50);
      while (PeekMessage(&msg, 0, 0, 0, kPmRemove))
        DispatchMessage(&msg);
    }
  });
  const PLATFORM_HWND window = made.get_future().get();
  // Blocks until the owner thread's loop has run the procedure: 21 * 2 = 42.
  EXPECT_EQ(SendMessage(window, kWmUser, 21, 0), 42);
  EXPECT_NE(GetWindowThreadProcessId(window, nullptr), GetCurrentThreadId());
  stop = true;
  owner.join();
}

TEST(MessageQueueTest, TwoThreadsSendingToEachOtherDoNotDeadlock) {
  // Each thread's window answers kWmUser by sending kWmApp to the other thread's window.
  static PLATFORM_HWND windows[2];
  constexpr auto proc = [](PLATFORM_HWND hwnd, unsigned message, uintptr_t wparam,
                           intptr_t lparam) -> intptr_t {
    if (message == kWmUser) {
      const PLATFORM_HWND other = hwnd == windows[0] ? windows[1] : windows[0];
      return SendMessage(other, kWmApp, wparam, 0) + 1;
    }
    if (message == kWmApp)
      return static_cast<intptr_t>(wparam) * 10;
    return DefWindowProc(hwnd, message, wparam, lparam);
  };
  ASSERT_NE(RegisterClass({0, proc, 0, "Crossing"}), 0);
  windows[0] = CreateWindowEx(0, "Crossing", "", kWsPopup, 0, 0, 1, 1, 0, 0, nullptr);
  std::promise<void> made;
  std::promise<intptr_t> their_result;
  std::thread other([&] {
    windows[1] = CreateWindowEx(0, "Crossing", "", kWsPopup, 0, 0, 1, 1, 0, 0, nullptr);
    made.set_value();
    their_result.set_value(SendMessage(windows[0], kWmUser, 7, 0));
    // Keep answering until the main thread's send has been handled too.
    Msg msg;
    while (GetMessage(&msg, 0, 0, 0) > 0)
      DispatchMessage(&msg);
  });
  made.get_future().wait();
  // main → windows[1] (5) makes the other thread send kWmApp back to windows[0]. That answer is
  // 50, plus 1 gives 51, and it works only if a thread blocked in SendMessage still handles sends
  // to its own windows.
  const intptr_t mine = SendMessage(windows[1], kWmUser, 5, 0);
  std::future<intptr_t> theirs = their_result.get_future();
  // The other thread's send (7 → 70 + 1 = 71) may still wait on this thread after its own send
  // returns, so this thread keeps dispatching until that result is ready.
  while (theirs.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
    Msg msg;
    while (PeekMessage(&msg, 0, 0, 0, kPmRemove))
      DispatchMessage(&msg);
  }
  EXPECT_EQ(mine, 51);
  EXPECT_EQ(theirs.get(), 71);
  // WM_QUIT makes the other thread's GetMessage return 0, ending its loop.
  PostThreadMessage(GetWindowThreadProcessId(windows[1], nullptr), kWmQuit, 0, 0);
  other.join();
}

TEST(MessageQueueTest, ASendWhoseReceiverEndsReturnsZero) {
  std::promise<PLATFORM_HWND> made;
  std::promise<void> sent;
  std::thread receiver([&] {
    made.set_value(MakeWindow(kWsPopup));
    sent.get_future().wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Ends without ever handling the message waiting for it.
  });
  const PLATFORM_HWND window = made.get_future().get();
  // The send below blocks this thread, so another thread releases the receiver. The receiver then
  // sleeps and ends without dispatching the send.
  std::thread releaser([&] { sent.set_value(); });
  // The pending send returns 0 once its receiving thread has ended.
  EXPECT_EQ(SendMessage(window, kWmUser, 0, 0), 0);
  releaser.join();
  receiver.join();
  EXPECT_EQ(SendMessage(window, kWmUser, 0, 0), 0) << "and later sends fail at once";
}

TEST(MessageQueueTest, GetMessageWaitsForAPostFromAnotherThread) {
  const PLATFORM_HWND window = MakeWindow(kWsPopup);
  std::thread poster([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    PostMessage(window, kWmUser + 9, 0, 0);
  });
  Msg msg;
  ASSERT_EQ(GetMessage(&msg, 0, 0, 0), 1);
  EXPECT_EQ(msg.message, kWmUser + 9);
  poster.join();
  // With the queue empty, a wait of 0 reports nothing.
  EXPECT_FALSE(MsgWaitForMessages(0));
}

TEST(MessageQueueTest, TranslateTurnsCharacterKeysIntoCharacters) {
  const PLATFORM_HWND window = MakeWindow(kWsPopup | kWsVisible);
  SetFocus(window);
  ui_test::PumpMessages();
  const struct {
    std::vector<unsigned> held;
    unsigned key;
    unsigned character;  // 0: none
  } cases[] = {
      {{}, 'A', 'a'},        {{kVkShift}, 'A', 'A'},    {{kVkControl}, 'C', 3},
      {{}, '7', '7'},        {{kVkShift}, '1', '!'},    {{}, kVkReturn, '\r'},
      {{}, kVkEscape, 0x1B}, {{}, kVkNumpad0 + 4, '4'}, {{}, kVkF1, 0},
      {{}, kVkLeft, 0},
  };
  for (const auto& c : cases) {
    for (const unsigned key : c.held)
      SendKeyInput(key, true);
    Msg msg;
    // Drains the messages the held keys produced, so the next peek takes the tested key's message.
    while (PeekMessage(&msg, 0, 0, 0, kPmRemove)) {
    }
    SendKeyInput(c.key, true);
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, kPmRemove));
    // TranslateMessage returns true for any key message, even one such as F1 or Left that yields
    // no character.
    EXPECT_TRUE(TranslateMessage(&msg));
    const bool got_char = PeekMessage(&msg, 0, kWmChar, kWmChar, kPmRemove);
    // Control+C yields 3, Shift+1 yields '!', and an unshifted letter is lower case.
    EXPECT_EQ(got_char ? msg.wparam : 0, c.character) << c.key;
    SendKeyInput(c.key, false);
    // Releasing the keys and draining again keeps one case's modifiers from reaching the next.
    for (const unsigned key : c.held)
      SendKeyInput(key, false);
    while (PeekMessage(&msg, 0, 0, 0, kPmRemove)) {
    }
  }
  Msg other{window, kWmUser, 0, 0, 0, {}};
  // Messages that are not key messages are not translated.
  EXPECT_FALSE(TranslateMessage(&other));
}

TEST(MessageQueueTest, DispatchOnlyReachesWindowsOfTheCallingThread) {
  const PLATFORM_HWND window = MakeWindow(kWsPopup);
  ui_test::TakeLog();
  Msg msg{window, kWmUser, 5, 6, 0, {}};
  // Dispatching on the window's own thread reaches its procedure.
  EXPECT_EQ(DispatchMessage(&msg), 0);
  // From another thread, dispatch returns 0 without calling the procedure, so the log holds a
  // single entry.
  std::thread([&] { EXPECT_EQ(DispatchMessage(&msg), 0); }).join();
  const std::vector<ui_test::Recorded> log = ui_test::TakeLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].wparam, 5u);
}

}  // namespace
