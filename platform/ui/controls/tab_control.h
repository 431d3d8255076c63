// The "SysTabControl32" window class: a row of tabs over a display area, one tab selected.
// Messages, structures and notifications with the original's values and field order.
#pragma once

#include <cstdint>

#include "platform/ui/controls/notify_header.h"

namespace platform::ui {

// TCITEM: which fields count (kTcif...), the text and the application's value.
struct TcItem {
  unsigned mask = 0;
  uint32_t state = 0;
  uint32_t state_mask = 0;
  char* text = nullptr;
  int text_max = 0;  // the size of 'text' when reading an item
  int image = -1;
  intptr_t lparam = 0;
};

inline constexpr unsigned kTcifText = 0x0001;
inline constexpr unsigned kTcifParam = 0x0008;

// Messages. Indices are 0-based.
//   TCM_INSERTITEM(wparam index, lparam TcItem*): returns the new index (past the end: added
//     last), -1 on failure. The first tab added becomes the selected one.
//   TCM_GETITEM(wparam index, lparam TcItem* with mask, and text/text_max for the text).
//   TCM_DELETEITEM(wparam index), TCM_DELETEALLITEMS: true on success.
//   TCM_GETITEMCOUNT; TCM_GETCURSEL (-1: none); TCM_SETCURSEL(wparam index): selects without
//     notifying and returns the previous selection, -1 for an index out of range.
//   TCM_GETITEMRECT(wparam index, lparam gfx::Rect*): the tab's rectangle, true on success.
//   TCM_ADJUSTRECT(wparam larger, lparam gfx::Rect*): with larger false, turns the control's
//     rectangle into its display area; with larger true, the other way round.
inline constexpr unsigned kTcmFirst = 0x1300;
inline constexpr unsigned kTcmGetItemCount = kTcmFirst + 4;
inline constexpr unsigned kTcmGetItem = kTcmFirst + 5;
inline constexpr unsigned kTcmInsertItem = kTcmFirst + 7;
inline constexpr unsigned kTcmDeleteItem = kTcmFirst + 8;
inline constexpr unsigned kTcmDeleteAllItems = kTcmFirst + 9;
inline constexpr unsigned kTcmGetItemRect = kTcmFirst + 10;
inline constexpr unsigned kTcmGetCurSel = kTcmFirst + 11;
inline constexpr unsigned kTcmSetCurSel = kTcmFirst + 12;
inline constexpr unsigned kTcmAdjustRect = kTcmFirst + 40;

// Notifications (WM_NOTIFY with an NmHdr): a click on another tab, or the Left and Right keys,
// send TCN_SELCHANGING (answer non-zero to keep the selection) and then TCN_SELCHANGE.
inline constexpr unsigned kTcnSelChange = NotifyCode(-551);
inline constexpr unsigned kTcnSelChanging = NotifyCode(-552);

}  // namespace platform::ui
