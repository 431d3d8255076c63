/*
 * Checks the arguments of the public timer calls and forwards them to the TimerList of the right
 * thread's queue. SetTimer acts only on the calling thread's queue and on its own windows.
 * KillTimer finds a window's owning thread through the window table and kills the timer there.
 */
#include "platform/ui/timers.h"

#include <memory>

#include "platform/ui/messages.h"
#include "platform/ui/thread_queues.h"
#include "platform/ui/window_table.h"

namespace platform::ui {

uintptr_t SetTimer(PLATFORM_HWND window, uintptr_t id, unsigned elapse_ms, TimerProc callback) {
  const std::shared_ptr<MessageQueue> queue = CurrentThreadQueue();
  if (!queue)
    return 0;
  if (window != 0) {
    LockedWindows windows;
    const WindowRecord* record = windows->Find(window);
    if (record == nullptr || record->thread_id != queue->thread_id())
      return 0;
  }
  return queue->SetTimer(window, id, elapse_ms, callback);
}

bool KillTimer(PLATFORM_HWND window, uintptr_t id) {
  std::shared_ptr<MessageQueue> queue;
  if (window == 0) {
    queue = CurrentThreadQueue();
  } else {
    uint32_t thread_id = 0;
    {
      LockedWindows windows;
      const WindowRecord* record = windows->Find(window);
      if (record == nullptr)
        return false;
      thread_id = record->thread_id;
    }
    // Null once the owning thread has ended, which makes the result false.
    queue = ThreadQueue(thread_id);
  }
  return queue && queue->KillTimer(window, id);
}

}  // namespace platform::ui
