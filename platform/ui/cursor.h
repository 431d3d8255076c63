// Mouse cursors, as far as the libraries need them: the system's standard cursors, cursors
// loaded from a module file's resources (module_file.h), and the cursor shown on the screen.
// Nothing draws a pointer; the shown cursor is state that windows set and tests read.
//
// When the mouse moves (SendMouseInput), the thread that takes the move from its queue first
// sends WM_SETCURSOR to the window under the mouse (wparam that window, lparam MAKELONG(hit-test
// code, WM_MOUSEMOVE or WM_NCMOUSEMOVE)); not while a window has the capture. DefWindowProc
// answers it by asking the parent first (a non-zero answer ends there), then showing the arrow.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/bitmap.h"

namespace platform::ui {

using Hcursor = uint32_t;

// Standard cursors (LoadCursor with no module), with the original's numbers.
inline constexpr int kIdcArrow = 32512;
inline constexpr int kIdcIBeam = 32513;
inline constexpr int kIdcWait = 32514;
inline constexpr int kIdcHand = 32649;

// A standard cursor; the same handle every time, never destroyed. 0 for an unknown number.
Hcursor LoadCursor(int standard_id);

// A cursor resource ("CURSOR" type, a BMP picture) of the module file at a platform path; a new
// handle the caller destroys. 0 when the file is missing or damaged or lacks the resource.
Hcursor LoadModuleCursor(std::string_view module_path, int id);

// A copy of a cursor (CopyCursor): a new handle for a loaded cursor, the same handle for a
// standard one (which is never destroyed), 0 for an unknown handle.
Hcursor CopyCursor(Hcursor cursor);
// Destroys a loaded or copied cursor; false for a standard cursor or an unknown handle.
bool DestroyCursor(Hcursor cursor);

// Shows a cursor (0: none) and returns the one shown before. At first the arrow is shown.
Hcursor SetCursor(Hcursor cursor);
Hcursor GetCursor();

// What a cursor is, for tests and tools: a standard cursor's number (0 for a loaded one) and
// a loaded cursor's picture.
struct CursorDescription {
  int standard_id = 0;
  std::optional<gfx::Bitmap> picture;
};
std::optional<CursorDescription> DescribeCursor(Hcursor cursor);

}  // namespace platform::ui
