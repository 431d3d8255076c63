// Steps shared by creating and destroying windows (internal).
#pragma once

#include "platform_types.h"

namespace platform::ui {

// Sends WM_PARENTNOTIFY (wparam: the event and the child's identifier, lparam: the child) to the
// parent of a child window and on up through parents that are children themselves, stopping at
// the first window with WS_EX_NOPARENTNOTIFY.
void NotifyParents(PLATFORM_HWND child, unsigned event);

// Sends WM_NCDESTROY to a window and its descendants, children first, and forgets each one right
// after its message: its handle turns invalid, its timers end, its menu bar is destroyed.
void SendNcDestroyAndForget(PLATFORM_HWND window);

}  // namespace platform::ui
