// Background work for an open dialog, such as asking the service for the account's credits.
// The work runs on a thread of its own that nobody waits for. When it is done, and only while
// the dialog is still open, its result is left in a slot and a message is posted to the dialog,
// which takes the result from the slot: the worker never touches the dialog's windows, so
// closing the dialog never waits for a worker and a late result is simply dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/base/critical_section.h"
#include "platform/base/library.h"
#include "platform/ui/messages.h"
#include "platform_types.h"

namespace skyplate {

// The module lock and a module-wide flag that a dialog sets, under the lock, when its window
// is destroyed.
struct DialogGuard {
  platform::CriticalSection& lock;
  uint8_t& dialog_closed;

  void MarkOpen() {
    const std::lock_guard hold(lock);
    dialog_closed = 0;
  }
  void MarkClosed() {
    const std::lock_guard hold(lock);
    dialog_closed = 1;
  }
};

// The worker keeps the library loaded while it runs (see StartPinnedThread).
template <typename Result>
void StartDialogWorker(DialogGuard guard, PLATFORM_HWND dialog, unsigned message,
                       std::shared_ptr<Result> slot, std::function<Result()> work) {
  platform::StartPinnedThread(
      reinterpret_cast<const void*>(&StartDialogWorker<Result>),
      [guard, dialog, message, slot = std::move(slot), work = std::move(work)] {
        Result value = work();
        const std::lock_guard hold(guard.lock);
        if (guard.dialog_closed != 0)
          return;
        *slot = std::move(value);
        platform::ui::PostMessage(dialog, message, 0, 0);
      });
}

// The worker's result, read under the guard's lock.
template <typename Result>
Result TakeWorkerResult(DialogGuard guard, const Result& slot) {
  const std::lock_guard hold(guard.lock);
  return slot;
}

}  // namespace skyplate
