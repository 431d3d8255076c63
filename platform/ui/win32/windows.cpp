// Windows and messages on Windows: the system's own window manager, reached through user32.
// Handles are the system's (32 bits on this target).
#include "platform/base/win32/windows_api.h"

#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace platform::ui {
namespace {

HWND ToHwnd(PLATFORM_HWND window) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(window));
}

}  // namespace

bool DestroyWindow(PLATFORM_HWND window) {
  return ::DestroyWindow(ToHwnd(window)) != 0;
}

bool IsWindow(PLATFORM_HWND window) {
  return ::IsWindow(ToHwnd(window)) != 0;
}

intptr_t SendMessage(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam) {
  return ::SendMessageA(ToHwnd(window), message, wparam, lparam);
}

}  // namespace platform::ui
