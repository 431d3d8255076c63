// Passing activation on when the active window goes away (internal).
#pragma once

#include "platform_types.h"

namespace platform::ui {

// When 'leaving' is the active window, activates its owner if that is visible and enabled, else
// the topmost other visible and enabled top-level window not owned by 'leaving', else none.
void PassActivationFrom(PLATFORM_HWND leaving);

}  // namespace platform::ui
