/*
 * Puts messages on threads' queues and calls window procedures. PostMessage and PostThreadMessage
 * find the target thread under the window-table lock, stamp the message with the clock and cursor
 * position through MakeMsg, and hand it to that thread's MessageQueue. SendMessage calls the
 * procedure itself on the owning thread, or passes the message to SendToOtherThread for any other
 * thread. DispatchMessage runs on the receiving thread after GetMessage or PeekMessage and calls
 * the procedure or a timer callback. Each function copies what it needs out of the table and lets
 * the lock go before calling any procedure, so a procedure may lock the table again.
 */
#include "platform/ui/messages.h"

#include "platform/base/clock.h"
#include "platform/ui/sent_messages.h"
#include "platform/ui/thread_queues.h"
#include "platform/ui/timers.h"
#include "platform/ui/window_table.h"

namespace platform::ui {
namespace {

// System messages whose parameters point to the sender's memory: posting one would leave the
// receiver reading memory the sender may have freed, so the original refuses them and so do we.
bool CarriesPointer(unsigned message) {
  switch (message) {
    case kWmCreate:
    case kWmSetText:
    case kWmGetText:
    case kWmGetMinMaxInfo:
    case kWmWindowPosChanging:
    case kWmWindowPosChanged:
    case kWmStyleChanging:
    case kWmStyleChanged:
    case kWmNcCreate:
    case kWmNcCalcSize:
    case kWmDrawItem:
    case kWmNotify:
      return true;
    default:
      return false;
  }
}

Msg MakeMsg(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam,
            gfx::Point cursor) {
  Msg msg;
  msg.hwnd = window;
  msg.message = message;
  msg.wparam = wparam;
  msg.lparam = lparam;
  // Only the low 32 bits of the tick count are kept, so the stamp wraps after 2^32 ms, about 49.7
  // days.
  msg.time = static_cast<uint32_t>(TickCount());
  msg.pt = cursor;
  return msg;
}

}  // namespace

bool PostMessage(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam) {
  // Window 0 goes through PostThreadMessage, which makes the same pointer check.
  if (window == 0)
    return PostThreadMessage(GetCurrentThreadId(), message, wparam, lparam);
  // Checked before the window is looked up, so these are refused even for a valid window.
  if (CarriesPointer(message))
    return false;
  uint32_t thread_id = 0;
  gfx::Point cursor;
  {
    LockedWindows windows;
    const WindowRecord* record = windows->Find(window);
    if (record == nullptr || windows->IsDesktop(window))
      return false;
    thread_id = record->thread_id;
    cursor = windows->input.cursor;
  }
  // The queue is looked up after the lock is released; it is null when the window's thread has
  // ended, and the post fails.
  const std::shared_ptr<MessageQueue> queue = ThreadQueue(thread_id);
  return queue && queue->Post(MakeMsg(window, message, wparam, lparam, cursor));
}

bool PostThreadMessage(uint32_t thread_id, unsigned message, uintptr_t wparam, intptr_t lparam) {
  if (CarriesPointer(message))
    return false;
  const std::shared_ptr<MessageQueue> queue = ThreadQueue(thread_id);
  if (!queue)
    return false;
  gfx::Point cursor;
  {
    LockedWindows windows;
    cursor = windows->input.cursor;
  }
  return queue->Post(MakeMsg(0, message, wparam, lparam, cursor));
}

void PostQuitMessage(int exit_code) {
  // A thread without a queue has nothing to end, so the call does nothing.
  if (const std::shared_ptr<MessageQueue> queue = CurrentThreadQueue())
    queue->PostQuit(exit_code);
}

intptr_t SendMessage(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam) {
  WindowProc procedure = nullptr;
  uint32_t thread_id = 0;
  gfx::Point cursor;
  {
    LockedWindows windows;
    const WindowRecord* record = windows->Find(window);
    if (record == nullptr)
      return 0;
    procedure = record->procedure;
    thread_id = record->thread_id;
    cursor = windows->input.cursor;
  }
  // Thread 0 marks a window owned by no thread; it and windows of the calling thread are called on
  // this stack with no queueing.
  if (thread_id == 0 || thread_id == GetCurrentThreadId())
    return procedure(window, message, wparam, lparam);
  return SendToOtherThread(thread_id, MakeMsg(window, message, wparam, lparam, cursor));
}

intptr_t DispatchMessage(const Msg* msg) {
  if (msg == nullptr)
    return 0;
  if (msg->message == kWmTimer && msg->lparam != 0) {
    const auto callback = reinterpret_cast<TimerProc>(msg->lparam);
    const std::shared_ptr<MessageQueue> queue = CurrentThreadQueue();
    // lparam is only used as a callback when it matches a live timer of this thread for the same
    // window and id, so an arbitrary lparam is never called.
    if (queue && queue->HasTimerCallback(msg->hwnd, msg->wparam, callback))
      callback(msg->hwnd, kWmTimer, msg->wparam, msg->time);
    // Any WM_TIMER carrying a callback returns 0 here, whether or not it was called.
    return 0;
  }
  const uint32_t thread_id = GetCurrentThreadId();
  WindowProc procedure = nullptr;
  {
    LockedWindows windows;
    const WindowRecord* record = windows->Find(msg->hwnd);
    // Another thread's window is not called from this thread; the result is 0.
    if (record == nullptr || record->thread_id != thread_id)
      return 0;
    procedure = record->procedure;
  }
  // The procedure runs after the lock is released, so it may use the window table itself.
  return procedure(msg->hwnd, msg->message, msg->wparam, msg->lparam);
}

}  // namespace platform::ui
