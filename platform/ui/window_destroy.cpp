#include <memory>
#include <vector>

#include "platform/ui/activation.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/thread_queues.h"
#include "platform/ui/window.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_lifecycle.h"
#include "platform/ui/window_table.h"

namespace platform::ui {
namespace {

// Forgets one window whose children are gone, with its timers and menu bar.
void Forget(PLATFORM_HWND window) {
  uint32_t thread_id = 0;
  MenuHandle menu = 0;
  {
    LockedWindows windows;
    WindowRecord* record = windows->Find(window);
    if (record == nullptr || windows->IsDesktop(window))
      return;
    thread_id = record->thread_id;
    if (record->has_menu())
      menu = static_cast<MenuHandle>(record->id_or_menu);
    windows->Remove(window);
  }
  if (const std::shared_ptr<MessageQueue> queue = ThreadQueue(thread_id))
    queue->KillWindowTimers(window);
  if (menu != 0)
    DestroyMenu(menu);
}

// The windows 'window' owns; those of the calling thread are to be destroyed, the others lose
// their owner (another thread's window cannot be destroyed from here).
std::vector<PLATFORM_HWND> TakeOwnedWindows(PLATFORM_HWND window, uint32_t thread_id) {
  std::vector<PLATFORM_HWND> owned;
  LockedWindows windows;
  for (const PLATFORM_HWND top_level : windows->TopLevelWindows(0)) {
    WindowRecord* record = windows->Find(top_level);
    if (record->owner != window)
      continue;
    if (record->thread_id == thread_id)
      owned.push_back(top_level);
    else
      record->owner = 0;
  }
  return owned;
}

// Focus that lies inside the window goes away without messages to windows being torn down.
void ClearFocusWithin(PLATFORM_HWND window) {
  LockedWindows windows;
  if (windows->IsWithin(window, windows->input.focus))
    windows->input.focus = 0;
}

bool CaptureIsWithin(PLATFORM_HWND window) {
  LockedWindows windows;
  return windows->IsWithin(window, windows->input.capture);
}

}  // namespace

bool DestroyWindow(PLATFORM_HWND window) {
  const uint32_t thread_id = GetCurrentThreadId();
  bool child = false;
  bool visible = false;
  {
    LockedWindows windows;
    WindowRecord* record = windows->Find(window);
    if (record == nullptr || windows->IsDesktop(window) || record->destroying ||
        record->thread_id != thread_id)
      return false;
    record->destroying = true;
    child = record->is_child();
    visible = (record->style & kWsVisible) != 0;
  }
  if (child)
    NotifyParents(window, kWmDestroy);
  if (visible) {
    SetWindowPos(window, 0, 0, 0, 0, 0,
                 kSwpHideWindow | kSwpNoMove | kSwpNoSize | kSwpNoZOrder | kSwpNoActivate);
  } else {
    // A hidden window can still be active; activation passes on as when it is hidden.
    PassActivationFrom(window);
  }
  for (const PLATFORM_HWND owned : TakeOwnedWindows(window, thread_id))
    DestroyWindow(owned);
  if (CaptureIsWithin(window))
    ReleaseCapture();
  ClearFocusWithin(window);

  std::vector<PLATFORM_HWND> receivers{window};
  {
    LockedWindows windows;
    const std::vector<PLATFORM_HWND> descendants = windows->Descendants(window);
    receivers.insert(receivers.end(), descendants.begin(), descendants.end());
  }
  for (const PLATFORM_HWND receiver : receivers)
    SendMessage(receiver, kWmDestroy, 0, 0);
  SendNcDestroyAndForget(window);
  return true;
}

void SendNcDestroyAndForget(PLATFORM_HWND window) {
  std::vector<PLATFORM_HWND> order;
  {
    LockedWindows windows;
    order = windows->SubtreeChildrenFirst(window);
  }
  for (const PLATFORM_HWND receiver : order) {
    {
      LockedWindows windows;
      WindowRecord* record = windows->Find(receiver);
      if (record == nullptr)
        continue;
      record->destroying = true;
    }
    SendMessage(receiver, kWmNcDestroy, 0, 0);
    // Children made during WM_NCDESTROY would otherwise be left without a parent.
    std::vector<PLATFORM_HWND> late_children;
    {
      LockedWindows windows;
      late_children = windows->SubtreeChildrenFirst(receiver);
    }
    for (const PLATFORM_HWND late : late_children) {
      if (late != receiver)
        Forget(late);
    }
    Forget(receiver);
  }
}

void ForgetWindowsOfThread(uint32_t thread_id) {
  std::vector<PLATFORM_HWND> order;
  {
    LockedWindows windows;
    for (const PLATFORM_HWND window : windows->WindowsOfThread(thread_id)) {
      const std::vector<PLATFORM_HWND> subtree = windows->SubtreeChildrenFirst(window);
      order.insert(order.end(), subtree.begin(), subtree.end());
    }
  }
  for (const PLATFORM_HWND window : order)
    Forget(window);
}

}  // namespace platform::ui
