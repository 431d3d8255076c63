// The timers of one thread and when each is due next (internal; guarded by the owning queue).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui/message_filter.h"
#include "platform/ui/messages.h"
#include "platform/ui/timers.h"

namespace platform::ui {

class TimerList {
 public:
  // Starts or restarts a timer (see SetTimer) at 'now'; returns its id, or 1 for a window's
  // timer 0.
  uintptr_t Set(PLATFORM_HWND window, uintptr_t id, unsigned elapse_ms, TimerProc callback,
                uint64_t now);
  bool Kill(PLATFORM_HWND window, uintptr_t id);
  void KillWindowTimers(PLATFORM_HWND window);
  bool HasCallback(PLATFORM_HWND window, uintptr_t id, TimerProc callback) const;

  // WM_TIMER for the first timer the filter accepts that is due at 'now'. With 'restart' the
  // timer's next period starts now, so that however late it is taken it yields one message.
  std::optional<Msg> TakeDue(const MessageFilter& filter, uint64_t now, bool restart);
  // When the next timer the filter accepts is due.
  std::optional<uint64_t> NextDue(const MessageFilter& filter) const;

 private:
  struct Timer {
    PLATFORM_HWND window = 0;
    uintptr_t id = 0;
    uint64_t period = 0;
    uint64_t next_due = 0;
    TimerProc callback = nullptr;
  };

  Timer* Find(PLATFORM_HWND window, uintptr_t id);

  std::vector<Timer> timers_;  // in the order they were first set
  uintptr_t last_thread_timer_id_ = 0;
};

}  // namespace platform::ui
