/*
 * Keeps one thread's timers in a vector and turns due ones into WM_TIMER messages. Set adds or
 * restarts an entry keyed by window and id, choosing a fresh id for a new thread timer. TakeDue
 * and NextDue let the queue's loop take a due timer and learn how long to wait. Kill and
 * KillWindowTimers remove entries. Due times are absolute clock values that saturate at
 * UINT64_MAX.
 */
#include "platform/ui/timer_list.h"

#include <algorithm>
#include <cstdint>

#include "platform/ui/message_ids.h"

namespace platform::ui {
namespace {

// Saturates instead of wrapping: now = UINT64_MAX - 5 with period 10 gives UINT64_MAX, a timer
// that never comes due, rather than a small value that would be due at once.
uint64_t DueAfter(uint64_t now, uint64_t period) {
  return now > UINT64_MAX - period ? UINT64_MAX : now + period;
}

}  // namespace

TimerList::Timer* TimerList::Find(PLATFORM_HWND window, uintptr_t id) {
  const auto found = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& timer) {
    return timer.window == window && timer.id == id;
  });
  return found == timers_.end() ? nullptr : &*found;
}

uintptr_t TimerList::Set(PLATFORM_HWND window, uintptr_t id, unsigned elapse_ms, TimerProc callback,
                         uint64_t now) {
  // For example, 0 ms becomes 10, and 0x80000000 becomes 0x7FFFFFFF.
  const uint64_t period = std::clamp(elapse_ms, kUserTimerMinimum, kUserTimerMaximum);
  // A thread timer whose id is unused gets a new id; an id naming an existing thread timer is
  // kept, so that timer is restarted.
  if (window == 0 && Find(0, id) == nullptr) {
    // Advances from the last id handed out, wrapping from kUserTimerMaximum to 1 and skipping ids
    // in use, so 0 is never chosen.
    do {
      last_thread_timer_id_ =
          last_thread_timer_id_ == kUserTimerMaximum ? 1 : last_thread_timer_id_ + 1;
    } while (Find(0, last_thread_timer_id_) != nullptr);
    id = last_thread_timer_id_;
  }
  // The pointer is held only until the next push_back, which may move the elements.
  Timer* timer = Find(window, id);
  if (timer == nullptr) {
    timers_.push_back({window, id});
    timer = &timers_.back();
  }
  timer->period = period;
  timer->next_due = DueAfter(now, period);
  timer->callback = callback;
  // A window's timer 0 reports 1, because 0 means failure to SetTimer's callers.
  return id != 0 ? id : 1;
}

bool TimerList::Kill(PLATFORM_HWND window, uintptr_t id) {
  return std::erase_if(timers_, [&](const Timer& timer) {
           return timer.window == window && timer.id == id;
         }) != 0;
}

void TimerList::KillWindowTimers(PLATFORM_HWND window) {
  std::erase_if(timers_, [&](const Timer& timer) { return timer.window == window; });
}

bool TimerList::HasCallback(PLATFORM_HWND window, uintptr_t id, TimerProc callback) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& timer) {
    return timer.window == window && timer.id == id && timer.callback == callback;
  });
}

std::optional<Msg> TimerList::TakeDue(const MessageFilter& filter, uint64_t now, bool restart) {
  if (!filter.MatchesMessage(kWmTimer))
    return std::nullopt;
  // Timers are scanned in the order they were first set, and the first accepted due one is
  // returned.
  for (Timer& timer : timers_) {
    if (timer.next_due > now || !filter.MatchesWindow(timer.window))
      continue;
    // Without 'restart', next_due is left unchanged, so the same timer is returned again on the
    // next call.
    if (restart)
      timer.next_due = DueAfter(now, timer.period);
    Msg msg;
    msg.hwnd = timer.window;
    msg.message = kWmTimer;
    msg.wparam = timer.id;
    msg.lparam = reinterpret_cast<intptr_t>(timer.callback);
    // Only the low 32 bits of the tick count fit the message time.
    msg.time = static_cast<uint32_t>(now);
    return msg;
  }
  return std::nullopt;
}

// Returns empty when the filter rejects WM_TIMER or no timer's window matches. The minimum also
// includes overdue timers, whose next_due lies before now.
std::optional<uint64_t> TimerList::NextDue(const MessageFilter& filter) const {
  if (!filter.MatchesMessage(kWmTimer))
    return std::nullopt;
  std::optional<uint64_t> next;
  for (const Timer& timer : timers_) {
    // value_or seeds the first match with its own due time.
    if (filter.MatchesWindow(timer.window))
      next = std::min(next.value_or(timer.next_due), timer.next_due);
  }
  return next;
}

}  // namespace platform::ui
