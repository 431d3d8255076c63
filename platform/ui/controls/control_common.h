// What every standard control does alike: keeps the font that WM_SETFONT gives it, paints its
// own background, repaints when enabled or disabled, and reads its style and text (internal).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/font.h"

#include "platform/ui/gdi_objects.h"
#include "platform_types.h"

namespace platform::ui {

// What every control keeps: the font of WM_SETFONT (0: none set) and whether it has the focus.
struct ControlBasics {
  Hgdiobj font = 0;
  bool focused = false;
};

// Handles WM_SETFONT (wparam: the font, lparam: redraw now), WM_GETFONT (the font set, else the
// stock GUI font), WM_ERASEBKGND (nothing to erase: WM_PAINT fills the whole control) and
// WM_ENABLE (repaint), and returns their results. WM_SETFOCUS and WM_KILLFOCUS are noted and
// repaint, but return nothing so that the control may add to them, as for any other message.
std::optional<intptr_t> HandleCommonControlMessage(ControlBasics& basics, PLATFORM_HWND window,
                                                   unsigned message, uintptr_t wparam,
                                                   intptr_t lparam);

// WM_SETTEXT for controls that show their window text: stores it and repaints.
intptr_t SetTextAndRepaint(PLATFORM_HWND window, uintptr_t wparam, intptr_t lparam);

// The font behind a control's font handle: the stock GUI font when none is set or the handle is
// not a font (any more).
std::shared_ptr<const gfx::Font> ControlFont(Hgdiobj font);

uint32_t StyleOf(PLATFORM_HWND window);
// Replaces the style bits in 'mask' with those of 'bits' (WM_STYLECHANGING and WM_STYLECHANGED
// are sent when that changes anything).
void ChangeStyle(PLATFORM_HWND window, uint32_t mask, uint32_t bits);

std::string WindowTextOf(PLATFORM_HWND window);

// Asks for the whole control to be painted again.
void Repaint(PLATFORM_HWND window);

}  // namespace platform::ui
