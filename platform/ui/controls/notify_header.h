// The header that starts every WM_NOTIFY structure (wparam: the control's identifier, lparam:
// the structure), in the original's field order, and the notification codes all common
// controls share.
#pragma once

#include <cstdint>

#include "platform_types.h"

namespace platform::ui {

struct NmHdr {
  PLATFORM_HWND hwnd_from = 0;
  uintptr_t id_from = 0;
  unsigned code = 0;
};

// Notification codes are negative numbers carried in an unsigned field, as on the original.
constexpr unsigned NotifyCode(int code) {
  return static_cast<unsigned>(code);
}

inline constexpr unsigned kNmClick = NotifyCode(-2);
inline constexpr unsigned kNmDblClk = NotifyCode(-3);

}  // namespace platform::ui
