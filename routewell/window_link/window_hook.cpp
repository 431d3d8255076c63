#include "routewell/window_link/window_hook.h"

#include <mutex>
#include <utility>

#include "platform/ui/hooks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"

namespace routewell {
namespace {

using platform::ui::WindowProc;

// What the hook does when the window's thread next takes a message.
enum class PendingAction { kNone = 0, kRemove = 1, kInstall = 2 };

intptr_t SizeProcedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam);

// The exports and the hook may run on different threads (the window's and the caller's).
struct WindowLinkState {
  WindowLinkState() = default;
  WindowLinkState(const WindowLinkState&) = delete;
  WindowLinkState& operator=(const WindowLinkState&) = delete;
  // The library may be unloaded while the GIS's window still has the size procedure and its
  // thread the hook: both would then lead into code that is gone.
  ~WindowLinkState() {
    if (subclassed != 0 && platform::ui::GetWindowLongPtr(subclassed, platform::ui::kGwlpWndProc) ==
                               reinterpret_cast<intptr_t>(&SizeProcedure)) {
      platform::ui::SetWindowLongPtr(subclassed, platform::ui::kGwlpWndProc,
                                     reinterpret_cast<intptr_t>(previous));
    }
    if (hook != 0)
      platform::ui::UnhookWindowsHookEx(hook);
  }

  std::mutex mutex;
  platform::ui::HookHandle hook = 0;
  PLATFORM_HWND target = 0;
  PLATFORM_HWND subclassed = 0;
  WindowProc previous = nullptr;
  PendingAction pending = PendingAction::kNone;
};

WindowLinkState& TheWindowLink() {
  static WindowLinkState state;
  return state;
}

intptr_t SizeProcedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam) {
  if (message == platform::ui::kWmGetMinMaxInfo && lparam != 0) {
    auto* const info = reinterpret_cast<platform::ui::MinMaxInfo*>(lparam);
    info->max_size = {kLiftedSizeLimit, kLiftedSizeLimit};
    info->max_track_size = {kLiftedSizeLimit, kLiftedSizeLimit};
    return 1;
  }
  WindowProc previous = nullptr;
  {
    WindowLinkState& state = TheWindowLink();
    const std::lock_guard lock(state.mutex);
    previous = state.previous;
  }
  return previous != nullptr
             ? platform::ui::CallWindowProc(previous, window, message, wparam, lparam)
             : platform::ui::DefWindowProc(window, message, wparam, lparam);
}

// Caller holds the lock.
void RestoreSubclassedWindow(WindowLinkState& state) {
  if (state.subclassed == 0)
    return;
  platform::ui::SetWindowLongPtr(state.subclassed, platform::ui::kGwlpWndProc,
                                 reinterpret_cast<intptr_t>(state.previous));
  state.subclassed = 0;
}

// Caller holds the lock. A window keeps the size procedure it already has, so that the size
// procedure never becomes its own previous procedure.
void SubclassTarget(WindowLinkState& state) {
  if (state.subclassed == state.target)
    return;
  RestoreSubclassedWindow(state);
  const intptr_t previous = platform::ui::SetWindowLongPtr(
      state.target, platform::ui::kGwlpWndProc, reinterpret_cast<intptr_t>(&SizeProcedure));
  if (previous == 0)
    return;  // not a window (any more)
  state.subclassed = state.target;
  state.previous = reinterpret_cast<WindowProc>(previous);
}

intptr_t HookProcedure(int code, uintptr_t wparam, intptr_t lparam) {
  WindowLinkState& state = TheWindowLink();
  platform::ui::HookHandle hook = 0;
  {
    const std::lock_guard lock(state.mutex);
    hook = state.hook;
    if (code >= 0) {
      if (state.pending == PendingAction::kInstall)
        SubclassTarget(state);
      else if (state.pending == PendingAction::kRemove)
        RestoreSubclassedWindow(state);
      state.pending = PendingAction::kNone;
    }
  }
  return platform::ui::CallNextHookEx(hook, code, wparam, lparam);
}

// Makes the window's thread take a message, so that the hook runs.
void Nudge(PLATFORM_HWND window) {
  platform::ui::PostMessage(window, platform::ui::kWmNull, 0, 0);
}

}  // namespace

bool SetupWindowHook(PLATFORM_HWND window) {
  WindowLinkState& state = TheWindowLink();
  bool hooked = false;
  {
    const std::lock_guard lock(state.mutex);
    state.pending = PendingAction::kInstall;
    state.target = window;
    if (state.hook == 0) {
      state.hook =
          platform::ui::SetWindowsHookEx(platform::ui::kWhGetMessage, &HookProcedure,
                                         platform::ui::GetWindowThreadProcessId(window, nullptr));
    }
    hooked = state.hook != 0;
  }
  if (!hooked) {
    platform::MessageBox(0, "Hook failed", "This is NT isn't it :)?", platform::kMbIconError);
    return false;
  }
  Nudge(window);
  return true;
}

bool RemoveWindowHook(PLATFORM_HWND window) {
  WindowLinkState& state = TheWindowLink();
  {
    const std::lock_guard lock(state.mutex);
    state.pending = PendingAction::kRemove;
  }
  Nudge(window);
  const std::lock_guard lock(state.mutex);
  RestoreSubclassedWindow(state);
  const platform::ui::HookHandle hook = std::exchange(state.hook, 0);
  return hook != 0 && platform::ui::UnhookWindowsHookEx(hook);
}

}  // namespace routewell
