// The message queue of one thread: posted and input messages, messages sent from other threads,
// the quit request and the thread's timers, with a wake-up for whoever waits on it (internal).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/base/clock.h"
#include "platform/ui/message_filter.h"
#include "platform/ui/messages.h"
#include "platform/ui/timer_list.h"

namespace platform::ui {

class MessageQueue;

// A message one thread sends to a window of another and waits for.
struct SentMessage {
  Msg msg;
  std::shared_ptr<MessageQueue> sender;
  // Guarded by the sender's queue.
  intptr_t result = 0;
  bool replied = false;
};

class MessageQueue {
 public:
  explicit MessageQueue(uint32_t thread_id);
  MessageQueue(const MessageQueue&) = delete;
  MessageQueue& operator=(const MessageQueue&) = delete;

  uint32_t thread_id() const { return thread_id_; }

  // Each of these is refused (false) once the thread has ended.
  bool Post(const Msg& msg);
  // Mouse and keyboard input; a mouse move replaces a mouse move to the same window right
  // before it.
  bool PostInput(const Msg& msg);
  // Ahead of every posted message (translated characters).
  bool PostNext(const Msg& msg);
  bool PushSent(std::shared_ptr<SentMessage> sent);
  void PostQuit(int exit_code);

  // The oldest message sent to this thread and not yet handled.
  std::shared_ptr<SentMessage> TakeSent();
  // Answers a message this thread sent, waking it.
  void Reply(SentMessage& sent, intptr_t result);
  // The answer to a message this thread sent, once there is one.
  std::optional<intptr_t> ReplyTo(const SentMessage& sent);

  // The next posted message, then WM_QUIT, then input, that the filter accepts; *from_input
  // (when given) says whether it was input.
  std::optional<Msg> TakeQueued(const MessageFilter& filter, bool remove,
                                bool* from_input = nullptr);
  std::optional<Msg> TakeDueTimer(const MessageFilter& filter, bool remove);
  // Whether a sent, posted, quit or input message or a due timer is waiting.
  bool HasWaitingMessage();

  uintptr_t SetTimer(PLATFORM_HWND window, uintptr_t id, unsigned elapse_ms, TimerProc callback);
  bool KillTimer(PLATFORM_HWND window, uintptr_t id);
  void KillWindowTimers(PLATFORM_HWND window);
  bool HasTimerCallback(PLATFORM_HWND window, uintptr_t id, TimerProc callback);
  std::optional<uint64_t> NextTimerDue(const MessageFilter& filter);

  // Every change (a message, a reply, a clock change, an invalidated window) counts up the
  // generation and wakes the waiter. A waiter reads the generation, looks for work, and then
  // waits for a change from that generation, so no wake-up falls between looking and waiting.
  uint64_t Generation();
  void Wake();
  // Waits until the generation moves past 'seen' or the clock reaches 'deadline'.
  void WaitForChange(uint64_t seen, std::optional<uint64_t> deadline);

  // Refuses everything from now on and returns the messages still waiting to be answered.
  std::vector<std::shared_ptr<SentMessage>> MarkEnded();

 private:
  void WakeLocked();

  const uint32_t thread_id_;
  std::mutex mutex_;
  std::condition_variable changed_;
  uint64_t generation_ = 0;
  bool ended_ = false;
  std::deque<Msg> posted_;
  std::deque<Msg> input_;
  std::deque<std::shared_ptr<SentMessage>> sent_;
  std::optional<int> quit_code_;
  TimerList timers_;
  // Last, so that it stops calling Wake before anything else goes away.
  ClockWatcher clock_watcher_;
};

}  // namespace platform::ui
