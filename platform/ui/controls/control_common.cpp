/*
 * Shared helpers for the standard controls. HandleCommonControlMessage keeps ControlBasics in step
 * with font and focus messages and answers the messages every control treats alike. The other
 * helpers read and change a window's style and text and ask for repaints.
 */
#include "platform/ui/controls/control_common.h"

#include <vector>

#include "platform/ui/message_ids.h"
#include "platform/ui/update_region.h"
#include "platform/ui/window.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"

namespace platform::ui {

std::optional<intptr_t> HandleCommonControlMessage(ControlBasics& basics, PLATFORM_HWND window,
                                                   unsigned message, uintptr_t wparam,
                                                   intptr_t lparam) {
  switch (message) {
    case kWmSetFont:
      // Only the handle is stored. ControlFont resolves it at paint time, so a handle that is no
      // longer a font falls back to the stock font.
      basics.font = static_cast<Hgdiobj>(wparam);
      if (lparam != 0)
        Repaint(window);
      return 0;
    case kWmGetFont:
      // With no font set, the answer is the stock GUI font's handle rather than 0.
      return basics.font != 0 ? basics.font : GetStockObject(kDefaultGuiFont);
    case kWmEraseBkgnd:
      return 1;
    case kWmEnable:
      Repaint(window);
      return 0;
    case kWmSetFocus:
    case kWmKillFocus:
      basics.focused = message == kWmSetFocus;
      Repaint(window);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

intptr_t SetTextAndRepaint(PLATFORM_HWND window, uintptr_t wparam, intptr_t lparam) {
  const intptr_t result = DefWindowProc(window, kWmSetText, wparam, lparam);
  Repaint(window);
  return result;
}

std::shared_ptr<const gfx::Font> ControlFont(Hgdiobj font) {
  auto chosen = FontOf(font);
  return chosen != nullptr ? chosen : FontOf(GetStockObject(kDefaultGuiFont));
}

uint32_t StyleOf(PLATFORM_HWND window) {
  return static_cast<uint32_t>(GetWindowLongPtr(window, kGwlStyle));
}

void ChangeStyle(PLATFORM_HWND window, uint32_t mask, uint32_t bits) {
  const uint32_t style = StyleOf(window);
  // Style 0x50010003 with mask 0x0F and bits 0x01 gives 0x50010001.
  const uint32_t changed = (style & ~mask) | (bits & mask);
  if (changed != style)
    SetWindowLongPtr(window, kGwlStyle, static_cast<intptr_t>(static_cast<int32_t>(changed)));
}

std::string WindowTextOf(PLATFORM_HWND window) {
  // Allows one extra byte for the terminator. The copied count, not the buffer size, sets the
  // string's length, so a shorter text is not padded.
  std::vector<char> text(static_cast<size_t>(GetWindowTextLength(window)) + 1);
  const int copied = GetWindowText(window, text.data(), static_cast<int>(text.size()));
  return std::string(text.data(), static_cast<size_t>(copied));
}

void Repaint(PLATFORM_HWND window) {
  // A null rect means the whole client area; true asks for erasing, which controls answer through
  // WM_ERASEBKGND.
  InvalidateRect(window, nullptr, true);
}

}  // namespace platform::ui
