// Creating and destroying windows, and the procedures that handle their messages. A window
// belongs to the thread that created it; its handle is never reused within the process.
#pragma once

#include <cstdint>

#include "platform/ui/window_class.h"
#include "platform_types.h"

namespace platform::ui {

// What WM_NCCREATE and WM_CREATE receive through lparam: the arguments of CreateWindowEx, in the
// original's field order. 'menu' is the child identifier of a child window.
struct CreateStruct {
  void* create_params = nullptr;
  uintptr_t menu = 0;
  PLATFORM_HWND parent = 0;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  uint32_t style = 0;
  const char* name = nullptr;
  const char* class_name = nullptr;
  uint32_t ex_style = 0;
};

// Creates a window of a registered class on the calling thread. A WS_CHILD window needs a valid
// 'parent' and takes 'menu_or_id' as its identifier; any other window is top-level, 'parent'
// (when given) becomes its owner (the top-level window above it) and 'menu_or_id' is its menu
// (0 or a valid menu). Overlapped windows always get WS_CAPTION and WS_CLIPSIBLINGS.
// Coordinates are the parent's client coordinates, screen coordinates for top-level windows;
// kCwUseDefault places an overlapped window at (0, 0) and sizes it to three quarters of the
// screen, and means 0 for other windows. A top-level window that is sizable or overlapped is
// held within its tracking sizes (WM_GETMINMAXINFO).
//
// Messages, in order: WM_GETMINMAXINFO (for the sizable or overlapped top-level windows),
// WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY to the ancestors of a child, and
// with WS_VISIBLE the messages of ShowWindow(kSwShow). Creation fails (0) when WM_NCCREATE
// returns 0 (the window then gets WM_NCDESTROY) or WM_CREATE returns -1 (it is destroyed).
// Also 0 for an unknown class, an invalid parent or menu, or a null class name.
PLATFORM_HWND CreateWindowEx(uint32_t ex_style, const char* class_name, const char* title,
                             uint32_t style, int x, int y, int width, int height,
                             PLATFORM_HWND parent, uintptr_t menu_or_id, void* create_params);

// Destroys a window, its owned windows and its children, in the original's order: WM_PARENTNOTIFY
// to the ancestors of a child, the window hidden (activation passes on), owned windows destroyed,
// capture released, WM_DESTROY to the window and then to its descendants parent first,
// WM_NCDESTROY to the descendants children first and the window last, each handle invalid right
// after its WM_NCDESTROY. Focus and activation that pointed into the destroyed windows are
// cleared, their timers killed and a top-level window's menu destroyed. Owned windows of other
// threads lose their owner instead of being destroyed. False for an invalid handle, the desktop,
// a window of another thread or one already being destroyed.
bool DestroyWindow(PLATFORM_HWND window);

bool IsWindow(PLATFORM_HWND window);

// The thread that created a window (0 for an invalid handle, or for the desktop, which every
// thread may call); 'process_id' (optional) receives this process's id.
uint32_t GetWindowThreadProcessId(PLATFORM_HWND window, uint32_t* process_id);

// The default handling of every message:
//   WM_NCCREATE stores the title from the CreateStruct and returns 1;
//   WM_SETTEXT stores the text (null: empty) and returns 1; WM_GETTEXT copies it into the buffer
//   in lparam of wparam bytes and returns the bytes copied; WM_GETTEXTLENGTH returns its length;
//   WM_CLOSE destroys the window;
//   WM_ACTIVATE gives the focus to a window being activated;
//   WM_WINDOWPOSCHANGING holds a sizable or overlapped top-level window that is not minimised
//   within its tracking sizes (asking WM_GETMINMAXINFO); WM_WINDOWPOSCHANGED sends WM_MOVE and
//   WM_SIZE when the client area moved or changed size; WM_PAINT validates the window;
//   WM_CANCELMODE releases the capture held by the window;
//   everything else (WM_ERASEBKGND, WM_CREATE, WM_SIZE, ...) returns 0.
intptr_t DefWindowProc(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam);

// Calls a window procedure (such as the one a subclass replaced); 0 when 'procedure' is null.
intptr_t CallWindowProc(WindowProc procedure, PLATFORM_HWND window, unsigned message,
                        uintptr_t wparam, intptr_t lparam);

}  // namespace platform::ui
