// How each kind of button looks in the classic style (internal).
#pragma once

#include "platform/ui/controls/control_paint.h"
#include "platform_types.h"

namespace platform::ui {

struct ButtonLook {
  unsigned check = 0;  // kBst... check state
  bool pushed = false;
  bool focused = false;
};

// Paints a button of any kind; group boxes leave their inside to what lies beneath.
void PaintButton(PLATFORM_HWND window, const ControlPaint& paint, const ButtonLook& look);

}  // namespace platform::ui
