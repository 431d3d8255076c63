// Window classes: a name shared by every window of a kind and the procedure that handles their
// messages. One class namespace serves the whole process.
#pragma once

#include <cstdint>

#include "platform_types.h"

namespace platform::ui {

// Handles a message sent or dispatched to a window and returns its result.
using WindowProc = intptr_t (*)(PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                                intptr_t lparam);

// Class styles are kept for the class's own procedure; the window system does not read them.
inline constexpr unsigned kCsVRedraw = 0x0001;
inline constexpr unsigned kCsHRedraw = 0x0002;
inline constexpr unsigned kCsDblClks = 0x0008;

struct WindowClass {
  unsigned style = 0;
  WindowProc procedure = nullptr;
  // Bytes of per-window data addressed by non-negative Get/SetWindowLongPtr indices (at most
  // 40000); dialog classes use kDlgWindowExtra.
  int window_extra = 0;
  const char* class_name = nullptr;
};

// Registers a class and returns its atom, a non-zero number; 0 when the name is empty or taken
// (names compare without regard to ASCII case), the procedure is missing or the extra bytes are
// out of range. "MDIClient" is registered from the start with the default procedure.
uint16_t RegisterClass(const WindowClass& window_class);

// Removes a class; false when it does not exist or windows of it still exist.
bool UnregisterClass(const char* class_name);

// Copies a window's class name (cut to 'size' - 1 bytes, zero-terminated) and returns the bytes
// copied; 0 for an invalid window, a null buffer or size 0.
int GetClassName(PLATFORM_HWND window, char* buffer, int size);

}  // namespace platform::ui
