/*
 * Public entry points for window classes. Each takes the window table lock and leaves the class
 * bookkeeping to the table.
 */
#include "platform/ui/window_class.h"

#include <string>

#include "platform/ui/text_buffer.h"
#include "platform/ui/window_table.h"

namespace platform::ui {

uint16_t RegisterClass(const WindowClass& window_class) {
  LockedWindows windows;
  return windows->AddClass(window_class);
}

bool UnregisterClass(const char* class_name) {
  if (class_name == nullptr)
    return false;
  LockedWindows windows;
  return windows->RemoveClass(class_name);
}

// The name is read under the lock and copied to the caller's buffer after the lock is released. An
// invalid window yields an empty name and a result of 0.
int GetClassName(PLATFORM_HWND window, char* buffer, int size) {
  std::string name;
  {
    LockedWindows windows;
    if (const WindowRecord* record = windows->Find(window))
      name = record->window_class->name;
  }
  return CopyToBuffer(name, buffer, size);
}

}  // namespace platform::ui
