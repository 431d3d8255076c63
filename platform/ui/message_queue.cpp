/*
 * Implements a thread's queue as deques of posted, input and sent messages, a pending quit code
 * and a timer list, all behind one mutex. A generation counter with a condition variable is the
 * only wake-up signal. Every producer changes state under the lock and then bumps the generation,
 * and the clock watcher does the same through Wake. TakeQueued and the other consumers only read
 * or remove, with no wake-up. MarkEnded closes the queue to new messages while leaving timers and
 * the quit code in place.
 */
#include "platform/ui/message_queue.h"

#include <algorithm>
#include <utility>

namespace platform::ui {
namespace {

// Finds the first matching message in queue order, not just the front; earlier messages that do
// not match stay where they are. With remove false the message is copied and left in place.
std::optional<Msg> TakeFirst(std::deque<Msg>& messages, const MessageFilter& filter, bool remove) {
  const auto found = std::find_if(messages.begin(), messages.end(), [&](const Msg& msg) {
    return filter.Matches(msg.hwnd, msg.message);
  });
  if (found == messages.end())
    return std::nullopt;
  // Copied before erase, since erasing invalidates found.
  const Msg msg = *found;
  if (remove)
    messages.erase(found);
  return msg;
}

}  // namespace

MessageQueue::MessageQueue(uint32_t thread_id)
    : thread_id_(thread_id), clock_watcher_([this] { Wake(); }) {}

void MessageQueue::WakeLocked() {
  // Waiters compare the generation rather than relying on the notification alone.
  ++generation_;
  changed_.notify_all();
}

void MessageQueue::Wake() {
  std::lock_guard lock(mutex_);
  WakeLocked();
}

uint64_t MessageQueue::Generation() {
  std::lock_guard lock(mutex_);
  return generation_;
}

bool MessageQueue::Post(const Msg& msg) {
  std::lock_guard lock(mutex_);
  if (ended_)
    return false;
  posted_.push_back(msg);
  WakeLocked();
  return true;
}

bool MessageQueue::PostInput(const Msg& msg) {
  std::lock_guard lock(mutex_);
  if (ended_)
    return false;
  // Only the newest input entry is compared. Move to A, then move to A, leaves one entry with the
  // second message; move A, click, move A leaves three.
  if (msg.message == kWmMouseMove && !input_.empty() && input_.back().message == kWmMouseMove &&
      input_.back().hwnd == msg.hwnd)
    input_.back() = msg;
  else
    input_.push_back(msg);
  WakeLocked();
  return true;
}

bool MessageQueue::PostNext(const Msg& msg) {
  std::lock_guard lock(mutex_);
  if (ended_)
    return false;
  // Two PostNext calls in a row are taken newest first.
  posted_.push_front(msg);
  WakeLocked();
  return true;
}

bool MessageQueue::PushSent(std::shared_ptr<SentMessage> sent) {
  std::lock_guard lock(mutex_);
  if (ended_)
    return false;
  sent_.push_back(std::move(sent));
  WakeLocked();
  return true;
}

// Not refused after MarkEnded. A later call overwrites the code, so at most one quit is pending.
void MessageQueue::PostQuit(int exit_code) {
  std::lock_guard lock(mutex_);
  quit_code_ = exit_code;
  WakeLocked();
}

std::shared_ptr<SentMessage> MessageQueue::TakeSent() {
  std::lock_guard lock(mutex_);
  if (sent_.empty())
    return nullptr;
  std::shared_ptr<SentMessage> sent = std::move(sent_.front());
  sent_.pop_front();
  return sent;
}

void MessageQueue::Reply(SentMessage& sent, intptr_t result) {
  std::lock_guard lock(mutex_);
  // Reply and ReplyTo must be called on the same queue, the sender's, so that both fields are
  // written and read under one mutex.
  sent.result = result;
  sent.replied = true;
  WakeLocked();
}

std::optional<intptr_t> MessageQueue::ReplyTo(const SentMessage& sent) {
  std::lock_guard lock(mutex_);
  if (!sent.replied)
    return std::nullopt;
  return sent.result;
}

std::optional<Msg> MessageQueue::TakeQueued(const MessageFilter& filter, bool remove,
                                            bool* from_input) {
  std::lock_guard lock(mutex_);
  if (from_input != nullptr)
    *from_input = false;
  if (std::optional<Msg> msg = TakeFirst(posted_, filter, remove))
    return msg;
  // Reached only when no posted message matches. Filters listing windows do not accept window 0
  // here, and a range must include kWmQuit.
  if (quit_code_ && filter.Matches(0, kWmQuit)) {
    Msg quit;
    quit.message = kWmQuit;
    // Widened through intptr_t, so a negative exit code such as -1 survives in wparam as all ones.
    quit.wparam = static_cast<uintptr_t>(static_cast<intptr_t>(*quit_code_));
    quit.time = static_cast<uint32_t>(TickCount());
    // When only peeking, the quit stays pending for the next call.
    if (remove)
      quit_code_.reset();
    return quit;
  }
  std::optional<Msg> input = TakeFirst(input_, filter, remove);
  // True only when the message returned came from input_.
  if (from_input != nullptr)
    *from_input = input.has_value();
  return input;
}

std::optional<Msg> MessageQueue::TakeDueTimer(const MessageFilter& filter, bool remove) {
  std::lock_guard lock(mutex_);
  // The current tick decides which timers are due.
  return timers_.TakeDue(filter, TickCount(), remove);
}

bool MessageQueue::HasWaitingMessage() {
  std::lock_guard lock(mutex_);
  // The default filter takes every window and message, so any due timer counts, whatever the
  // caller later filters.
  const std::optional<uint64_t> due = timers_.NextDue(MessageFilter{});
  return !sent_.empty() || !posted_.empty() || quit_code_.has_value() || !input_.empty() ||
         (due && *due <= TickCount());
}

uintptr_t MessageQueue::SetTimer(PLATFORM_HWND window, uintptr_t id, unsigned elapse_ms,
                                 TimerProc callback) {
  std::lock_guard lock(mutex_);
  const uintptr_t result = timers_.Set(window, id, elapse_ms, callback, TickCount());
  WakeLocked();  // a waiter's deadline may now come sooner
  return result;
}

bool MessageQueue::KillTimer(PLATFORM_HWND window, uintptr_t id) {
  std::lock_guard lock(mutex_);
  // No wake-up: removing a timer can only move a waiter's deadline later.
  return timers_.Kill(window, id);
}

void MessageQueue::KillWindowTimers(PLATFORM_HWND window) {
  std::lock_guard lock(mutex_);
  timers_.KillWindowTimers(window);
}

bool MessageQueue::HasTimerCallback(PLATFORM_HWND window, uintptr_t id, TimerProc callback) {
  std::lock_guard lock(mutex_);
  return timers_.HasCallback(window, id, callback);
}

std::optional<uint64_t> MessageQueue::NextTimerDue(const MessageFilter& filter) {
  std::lock_guard lock(mutex_);
  return timers_.NextDue(filter);
}

void MessageQueue::WaitForChange(uint64_t seen, std::optional<uint64_t> deadline) {
  std::unique_lock lock(mutex_);
  // Returns at once if the generation already moved. Without a deadline it waits for a change
  // only, and the loop absorbs spurious wake-ups.
  while (generation_ == seen && (!deadline || TickCount() < *deadline))
    WaitUntilTick(lock, changed_, deadline);
}

std::vector<std::shared_ptr<SentMessage>> MessageQueue::MarkEnded() {
  std::lock_guard lock(mutex_);
  ended_ = true;
  std::vector<std::shared_ptr<SentMessage>> unanswered(std::make_move_iterator(sent_.begin()),
                                                       std::make_move_iterator(sent_.end()));
  sent_.clear();
  posted_.clear();
  input_.clear();
  return unanswered;
}

}  // namespace platform::ui
