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

// The module lock and the flags it guards, which the About box and the purchase dialog set when
// their windows are destroyed. The module and every running worker share it, so that a worker
// that wakes after the library's exit (at process exit nobody waits for it) still finds it.
struct ModuleLock {
  platform::CriticalSection lock;
  uint8_t about_closed = 1;
  uint8_t purchase_dialog_closed = 1;

  // Marks both dialogs closed, so that no worker hands over a result any more.
  void CloseAll() {
    const std::lock_guard hold(lock);
    about_closed = 1;
    purchase_dialog_closed = 1;
  }
};

// One dialog's flag in the module lock.
struct DialogGuard {
  std::shared_ptr<ModuleLock> module;
  uint8_t ModuleLock::*dialog_closed;

  void MarkOpen() const {
    const std::lock_guard hold(module->lock);
    module.get()->*dialog_closed = 0;
  }
  void MarkClosed() const {
    const std::lock_guard hold(module->lock);
    module.get()->*dialog_closed = 1;
  }
  bool IsClosed() const { return module.get()->*dialog_closed != 0; }  // under the lock
};

// The worker keeps the library loaded while it runs (see StartPinnedThread).
template <typename Result>
void StartDialogWorker(DialogGuard guard, PLATFORM_HWND dialog, unsigned message,
                       std::shared_ptr<Result> slot, std::function<Result()> work) {
  platform::StartPinnedThread(
      reinterpret_cast<const void*>(&StartDialogWorker<Result>),
      [guard, dialog, message, slot = std::move(slot), work = std::move(work)] {
        Result value = work();
        const std::lock_guard hold(guard.module->lock);
        if (guard.IsClosed())
          return;
        *slot = std::move(value);
        platform::ui::PostMessage(dialog, message, 0, 0);
      });
}

// The worker's result, read under the guard's lock.
template <typename Result>
Result TakeWorkerResult(const DialogGuard& guard, const Result& slot) {
  const std::lock_guard hold(guard.module->lock);
  return slot;
}

}  // namespace skyplate
