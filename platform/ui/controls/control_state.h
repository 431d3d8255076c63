// Per-window state of a control class, kept beside the window system and keyed by handle (handles
// are never reused): made at WM_NCCREATE and dropped at WM_NCDESTROY. A handler holds its own
// reference while it runs, so a control that its parent destroys in the middle of a
// notification is not freed under the handler's feet (internal).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "platform/ui/message_ids.h"
#include "platform/ui/window.h"
#include "platform_types.h"

namespace platform::ui {

template <typename State>
class ControlStates {
 public:
  std::shared_ptr<State> Find(PLATFORM_HWND window) {
    std::lock_guard lock(mutex_);
    const auto found = states_.find(window);
    return found == states_.end() ? nullptr : found->second;
  }
  void Attach(PLATFORM_HWND window) {
    std::lock_guard lock(mutex_);
    states_[window] = std::make_shared<State>();
  }
  void Detach(PLATFORM_HWND window) {
    std::lock_guard lock(mutex_);
    states_.erase(window);
  }

 private:
  std::mutex mutex_;
  std::map<PLATFORM_HWND, std::shared_ptr<State>> states_;
};

// The one table of every window of a control class.
template <typename State>
ControlStates<State>& StatesOf() {
  static ControlStates<State> states;
  return states;
}

// Calls handle(state, window, message, wparam, lparam) for a message to a window of a control
// class, with the state made before WM_NCCREATE and dropped at WM_NCDESTROY; a window without
// state gets the default handling.
template <typename State, typename Handler>
intptr_t RunControlProcedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                             intptr_t lparam, Handler handle) {
  ControlStates<State>& states = StatesOf<State>();
  if (message == kWmNcCreate)
    states.Attach(window);
  const std::shared_ptr<State> state = states.Find(window);
  if (message == kWmNcDestroy)
    states.Detach(window);
  if (state == nullptr || message == kWmNcDestroy)
    return DefWindowProc(window, message, wparam, lparam);
  return handle(*state, window, message, wparam, lparam);
}

}  // namespace platform::ui
