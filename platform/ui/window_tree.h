// Relations between windows: the desktop, parents and owners, children in z-order, and finding
// windows by class, title or child identifier.
#pragma once

#include <cstdint>

#include "platform_types.h"

namespace platform::ui {

// The desktop window: the parent of every top-level window, as large as the screen
// (SM_CXSCREEN by SM_CYSCREEN). It cannot be destroyed, moved or posted to.
PLATFORM_HWND GetDesktopWindow();

// A child's parent; for a top-level WS_POPUP window its owner (as on the original); otherwise 0.
PLATFORM_HWND GetParent(PLATFORM_HWND window);

// kGaParent: the parent (the desktop for top-level windows); kGaRoot: the top-level window above
// a child; kGaRootOwner: that window's topmost owner. 0 for an invalid window or the desktop.
PLATFORM_HWND GetAncestor(PLATFORM_HWND window, unsigned relation);

// A window related to 'window' (kGw... relations); siblings and children in z-order, topmost
// first. 0 when there is none or the handle is invalid.
PLATFORM_HWND GetWindow(PLATFORM_HWND window, unsigned relation);

// True when 'child' is a descendant of 'parent' through child windows.
bool IsChild(PLATFORM_HWND parent, PLATFORM_HWND child);

// Return false to stop an enumeration.
using WindowEnumProc = bool (*)(PLATFORM_HWND window, intptr_t lparam);

// Calls 'proc' for every descendant of 'parent', depth first in z-order (a child, then its own
// descendants, then the next child); parent 0 enumerates the top-level windows like EnumWindows.
// The list is taken when the call starts; windows destroyed meanwhile are skipped. False when
// 'parent' is invalid or 'proc' is null.
bool EnumChildWindows(PLATFORM_HWND parent, WindowEnumProc proc, intptr_t lparam);
// The top-level windows, topmost first.
bool EnumWindows(WindowEnumProc proc, intptr_t lparam);
// The top-level windows of one thread, topmost first.
bool EnumThreadWindows(uint32_t thread_id, WindowEnumProc proc, intptr_t lparam);

// The first direct child of 'parent' (0 or the desktop: the top-level windows) after 'after'
// (0: from the topmost) whose class name and title match; a null class or title matches every
// window. Class names and titles compare without regard to ASCII case, titles as stored (no
// message is sent). 0 when nothing matches or a handle is invalid.
PLATFORM_HWND FindWindowEx(PLATFORM_HWND parent, PLATFORM_HWND after, const char* class_name,
                           const char* title);
PLATFORM_HWND FindWindow(const char* class_name, const char* title);

// A child's identifier (0 for top-level and invalid windows).
int GetDlgCtrlID(PLATFORM_HWND window);
// The first direct child of 'dialog' with that identifier, topmost first.
PLATFORM_HWND GetDlgItem(PLATFORM_HWND dialog, int id);

}  // namespace platform::ui
