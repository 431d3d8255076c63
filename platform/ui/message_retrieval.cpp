// Getting, peeking and waiting for messages of the calling thread.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/base/clock.h"
#include "platform/ui/cursor.h"
#include "platform/ui/hook_chain.h"
#include "platform/ui/input.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint_bookkeeping.h"
#include "platform/ui/sent_messages.h"
#include "platform/ui/thread_queues.h"
#include "platform/ui/window_table.h"

namespace platform::ui {
namespace {

// The filter for a window argument; nothing for a handle that is not a window.
std::optional<MessageFilter> MakeFilter(PLATFORM_HWND window, unsigned first, unsigned last) {
  MessageFilter filter;
  filter.first = first;
  filter.last = last;
  // Window 0 keeps the default window choice of MessageFilter, so every message of the thread
  // passes.
  if (window == 0)
    return filter;
  if (window == kThreadMessagesOnly) {
    filter.windows = MessageFilter::Windows::kThreadOnly;
    return filter;
  }
  // The table stays locked while the window is checked and its descendants gathered, so the list
  // matches one state of the tree.
  LockedWindows windows;
  if (windows->Find(window) == nullptr)
    return std::nullopt;
  filter.windows = MessageFilter::Windows::kListed;
  filter.listed = windows->Descendants(window);
  filter.listed.push_back(window);
  // The list holds the window and all its descendants in ascending handle order.
  std::sort(filter.listed.begin(), filter.listed.end());
  return filter;
}

// A mouse move taken from the input lets the window under the mouse choose the cursor first.
void SetCursorForMove(const Msg& msg) {
  if (msg.message != kWmMouseMove && msg.message != kWmNcMouseMove)
    return;
  // While any window holds the mouse capture, no WM_SETCURSOR is sent.
  if (GetCapture() != 0)
    return;
  // A client-area move always gets the client hit-test code; a non-client move already carries its
  // hit-test code in wparam. The code and the mouse message are packed into lparam.
  const uintptr_t hit = msg.message == kWmMouseMove ? kHtClient : msg.wparam;
  SendMessage(msg.hwnd, kWmSetCursor, static_cast<uintptr_t>(msg.hwnd),
              MakeLparam(static_cast<int>(hit), static_cast<int>(msg.message)));
}

// Order of sources: the queue (posted, quit and input messages), then WM_PAINT, then a due timer.
std::optional<Msg> TakeNext(MessageQueue& queue, const MessageFilter& filter, bool remove) {
  bool from_input = false;
  if (std::optional<Msg> msg = queue.TakeQueued(filter, remove, &from_input)) {
    // Only a removed input message sets the cursor, so peeking with kPmNoRemove leaves the cursor
    // alone.
    if (remove && from_input)
      SetCursorForMove(*msg);
    return msg;
  }
  // WM_PAINT is made afresh for as long as the window stays invalid, so 'remove' has no effect on
  // it.
  if (std::optional<Msg> msg = FindPaintMessage(queue.thread_id(), filter))
    return msg;
  return queue.TakeDueTimer(filter, remove);
}

// Handles sent messages and returns the next message, waiting for one when 'wait'.
std::optional<Msg> Retrieve(MessageQueue& queue, const MessageFilter& filter, bool remove,
                            bool wait) {
  for (;;) {
    // The generation is read before sent messages are handled and the queue is searched, so a
    // change arriving after the search makes WaitForChange return at once instead of being missed.
    const uint64_t seen = queue.Generation();
    // Sent messages are handled on every pass, even when a posted message is already waiting.
    DeliverSentMessages(queue);
    if (std::optional<Msg> msg = TakeNext(queue, filter, remove)) {
      CallGetMessageHooks(*msg, remove ? kPmRemove : kPmNoRemove);
      return msg;
    }
    if (!wait)
      return std::nullopt;
    // Wakes when the queue changes or when the next timer that passes the filter falls due, then
    // searches again.
    queue.WaitForChange(seen, queue.NextTimerDue(filter));
  }
}

// Uses a default filter, the same one MsgWaitForMessages uses for timers.
bool HasPaintMessage(uint32_t thread_id) {
  return FindPaintMessage(thread_id, MessageFilter{}).has_value();
}

}  // namespace

int GetMessage(Msg* msg, PLATFORM_HWND window, unsigned first, unsigned last) {
  const std::shared_ptr<MessageQueue> queue = CurrentThreadQueue();
  const std::optional<MessageFilter> filter = MakeFilter(window, first, last);
  // A null msg, a thread without a queue or a filter naming a non-window all give -1 without
  // waiting.
  if (msg == nullptr || !queue || !filter)
    return -1;
  *msg = *Retrieve(*queue, *filter, true, true);
  return msg->message == kWmQuit ? 0 : 1;
}

bool PeekMessage(Msg* msg, PLATFORM_HWND window, unsigned first, unsigned last, unsigned options) {
  const std::shared_ptr<MessageQueue> queue = CurrentThreadQueue();
  const std::optional<MessageFilter> filter = MakeFilter(window, first, last);
  if (msg == nullptr || !queue || !filter)
    return false;
  // Only the kPmRemove bit of 'options' is read; every other bit is ignored.
  const std::optional<Msg> found = Retrieve(*queue, *filter, (options & kPmRemove) != 0, false);
  if (!found)
    return false;
  *msg = *found;
  return true;
}

bool MsgWaitForMessages(uint32_t timeout_ms) {
  const std::shared_ptr<MessageQueue> queue = CurrentThreadQueue();
  if (!queue)
    return false;
  std::optional<uint64_t> deadline;
  if (timeout_ms != kInfinite) {
    const uint64_t now = TickCount();
    // The timeout is clamped so the sum cannot overflow: with now = UINT64_MAX - 10 and 100 ms,
    // the deadline is UINT64_MAX.
    deadline = now + std::min<uint64_t>(timeout_ms, UINT64_MAX - now);
  }
  for (;;) {
    const uint64_t seen = queue->Generation();
    // The generation is read before the check, so a message arriving after it still wakes the wait
    // below.
    if (queue->HasWaitingMessage() || HasPaintMessage(queue->thread_id()))
      return true;
    if (deadline && TickCount() >= *deadline)
      return false;
    // Wakes at the earlier of the next timer and the deadline: a timer due at 500 and a deadline
    // at 300 give 300; with no timer, the deadline alone.
    std::optional<uint64_t> wake_at = queue->NextTimerDue(MessageFilter{});
    if (deadline)
      wake_at = std::min(wake_at.value_or(*deadline), *deadline);
    // With no timer and no deadline the wait ends only when the queue changes.
    queue->WaitForChange(seen, wake_at);
  }
}

bool WaitMessage() {
  return MsgWaitForMessages(kInfinite);
}

}  // namespace platform::ui
