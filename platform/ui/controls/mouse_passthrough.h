// Controls that the original leaves out of hit-testing (group boxes, static controls without
// SS_NOTIFY) pass the mouse on to the window beneath them, so that a click on a radio button
// inside a group box reaches the radio button whatever the stacking order (internal).
#pragma once

#include <cstdint>

#include "platform_types.h"

namespace platform::ui {

// For a mouse message, posts it to the window that would have got it had 'window' not been
// there: the deepest enabled window at that point among the siblings below 'window', else (also
// when that sibling is disabled) its parent; the message is dropped when that window is disabled
// or the point lies outside its client area. Returns false for other messages, which the caller
// handles itself.
bool PassMouseMessageBeneath(PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                             intptr_t lparam);

}  // namespace platform::ui
