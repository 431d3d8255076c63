// The "SysListView32" window class in its report view: rows of items under a header of
// columns, with optional check boxes. Styles, messages, structures and notifications with the
// original's values and field order (the ANSI forms).
#pragma once

#include <cstdint>

#include "platform/gfx/geometry.h"
#include "platform/ui/controls/notify_header.h"

namespace platform::ui {

// Styles. Only the report view is drawn, whatever the view bits say.
inline constexpr uint32_t kLvsReport = 0x0001;
inline constexpr uint32_t kLvsSingleSel = 0x0004;
inline constexpr uint32_t kLvsShowSelAlways = 0x0008;
inline constexpr uint32_t kLvsNoColumnHeader = 0x4000;

// Extended list-view styles (LVM_SETEXTENDEDLISTVIEWSTYLE).
inline constexpr uint32_t kLvsExCheckboxes = 0x0004;
inline constexpr uint32_t kLvsExFullRowSelect = 0x0020;

// LVITEM: which fields count (kLvif...), the item and sub-item (column), state bits under
// 'state_mask', the text (with text_max its buffer's size when reading) and the application's
// value.
struct LvItem {
  unsigned mask = 0;
  int item = 0;
  int sub_item = 0;
  unsigned state = 0;
  unsigned state_mask = 0;
  char* text = nullptr;
  int text_max = 0;
  int image = 0;
  intptr_t lparam = 0;
  int indent = 0;
};

inline constexpr unsigned kLvifText = 0x0001;
inline constexpr unsigned kLvifParam = 0x0004;
inline constexpr unsigned kLvifState = 0x0008;

// Item states. The state image (bits 12 to 15) is the check box: 1 unchecked, 2 checked.
inline constexpr unsigned kLvisFocused = 0x0001;
inline constexpr unsigned kLvisSelected = 0x0002;
inline constexpr unsigned kLvisStateImageMask = 0xF000;
constexpr unsigned IndexToStateImageMask(unsigned index) {
  return index << 12;
}

// LVCOLUMN.
struct LvColumn {
  unsigned mask = 0;
  int fmt = 0;
  int cx = 0;
  char* text = nullptr;
  int text_max = 0;
  int sub_item = 0;
  int image = 0;
  int order = 0;
};

inline constexpr unsigned kLvcfFmt = 0x0001;
inline constexpr unsigned kLvcfWidth = 0x0002;
inline constexpr unsigned kLvcfText = 0x0004;
inline constexpr int kLvcfmtLeft = 0;
inline constexpr int kLvcfmtRight = 1;
inline constexpr int kLvcfmtCenter = 2;

// LVHITTESTINFO, and its flags.
struct LvHitTestInfo {
  gfx::Point pt;
  unsigned flags = 0;
  int item = -1;
  int sub_item = 0;
};

inline constexpr unsigned kLvhtNowhere = 0x0001;
inline constexpr unsigned kLvhtOnItemLabel = 0x0004;
inline constexpr unsigned kLvhtOnItemStateIcon = 0x0008;

// LVM_GETITEMRECT's part, passed in the rectangle's 'left'.
inline constexpr int kLvirBounds = 0;
inline constexpr int kLvirLabel = 2;

// LVM_GETNEXTITEM flags: the state an item must have, and the direction.
inline constexpr unsigned kLvniAll = 0x0000;
inline constexpr unsigned kLvniFocused = 0x0001;
inline constexpr unsigned kLvniSelected = 0x0002;
inline constexpr unsigned kLvniAbove = 0x0100;
inline constexpr unsigned kLvniBelow = 0x0200;

// Messages (indices 0-based).
//   LVM_INSERTCOLUMN(wparam index, lparam LvColumn*): returns the new column's index or -1.
//   LVM_GETCOLUMNWIDTH(wparam column); LVM_SETCOLUMNWIDTH(wparam column, lparam width).
//   LVM_INSERTITEM(lparam LvItem*, sub_item 0): returns the new item's index or -1. With check
//     boxes a new item starts unchecked unless its state says otherwise.
//   LVM_SETITEM / LVM_GETITEM(lparam LvItem*): the fields that 'mask' names; true on success.
//   LVM_SETITEMTEXT / LVM_GETITEMTEXT(wparam item, lparam LvItem* with sub_item and text): a
//     cell's text; reading returns the bytes copied.
//   LVM_SETITEMSTATE(wparam item, -1 for all; lparam LvItem* with state and state_mask);
//     LVM_GETITEMSTATE(wparam item, lparam mask).
//   LVM_GETNEXTITEM(wparam item to start after, -1 for the first; lparam kLvni... flags).
//   LVM_GETITEMCOUNT, LVM_GETSELECTEDCOUNT, LVM_DELETEITEM(wparam item), LVM_DELETEALLITEMS.
//   LVM_GETITEMRECT(wparam item, lparam gfx::Rect* with kLvir... in 'left').
//   LVM_HITTEST(lparam LvHitTestInfo*): returns the item at pt or -1.
//   LVM_SETEXTENDEDLISTVIEWSTYLE(wparam mask, 0 for all bits; lparam styles): returns the
//     previous extended styles; LVM_GETEXTENDEDLISTVIEWSTYLE.
inline constexpr unsigned kLvmFirst = 0x1000;
inline constexpr unsigned kLvmGetItemCount = kLvmFirst + 4;
inline constexpr unsigned kLvmGetItem = kLvmFirst + 5;
inline constexpr unsigned kLvmSetItem = kLvmFirst + 6;
inline constexpr unsigned kLvmInsertItem = kLvmFirst + 7;
inline constexpr unsigned kLvmDeleteItem = kLvmFirst + 8;
inline constexpr unsigned kLvmDeleteAllItems = kLvmFirst + 9;
inline constexpr unsigned kLvmGetNextItem = kLvmFirst + 12;
inline constexpr unsigned kLvmGetItemRect = kLvmFirst + 14;
inline constexpr unsigned kLvmHitTest = kLvmFirst + 18;
inline constexpr unsigned kLvmInsertColumn = kLvmFirst + 27;
inline constexpr unsigned kLvmGetColumnWidth = kLvmFirst + 29;
inline constexpr unsigned kLvmSetColumnWidth = kLvmFirst + 30;
inline constexpr unsigned kLvmSetItemState = kLvmFirst + 43;
inline constexpr unsigned kLvmGetItemState = kLvmFirst + 44;
inline constexpr unsigned kLvmGetItemText = kLvmFirst + 45;
inline constexpr unsigned kLvmSetItemText = kLvmFirst + 46;
inline constexpr unsigned kLvmGetSelectedCount = kLvmFirst + 50;
inline constexpr unsigned kLvmSetExtendedListViewStyle = kLvmFirst + 54;
inline constexpr unsigned kLvmGetExtendedListViewStyle = kLvmFirst + 55;

// NMLISTVIEW, which LVN_ITEMCHANGING, LVN_ITEMCHANGED, LVN_INSERTITEM, LVN_DELETEITEM,
// LVN_DELETEALLITEMS and LVN_COLUMNCLICK carry. 'changed' is kLvifState for state changes;
// 'action' is the click that caused the change, if any.
struct NmListView {
  NmHdr hdr;
  int item = -1;
  int sub_item = 0;
  unsigned new_state = 0;
  unsigned old_state = 0;
  unsigned changed = 0;
  gfx::Point action;
  intptr_t lparam = 0;
};

// NMITEMACTIVATE, which NM_CLICK and NM_DBLCLK carry.
struct NmItemActivate {
  NmHdr hdr;
  int item = -1;
  int sub_item = 0;
  unsigned new_state = 0;
  unsigned old_state = 0;
  unsigned changed = 0;
  gfx::Point action;
  intptr_t lparam = 0;
  unsigned key_flags = 0;
};

// Notifications (WM_NOTIFY). A state change, by message, click or key, sends LVN_ITEMCHANGING
// (answer non-zero to refuse it) and then LVN_ITEMCHANGED, one pair per item changed. A click
// on a check box toggles it; a click on an item selects and focuses it alone, one elsewhere
// clears the selection; then NM_CLICK (a second click on the same item soon after: NM_DBLCLK).
// LVN_DELETEALLITEMS may answer non-zero to be spared one LVN_DELETEITEM per item.
inline constexpr unsigned kLvnItemChanging = NotifyCode(-100);
inline constexpr unsigned kLvnItemChanged = NotifyCode(-101);
inline constexpr unsigned kLvnInsertItem = NotifyCode(-102);
inline constexpr unsigned kLvnDeleteItem = NotifyCode(-103);
inline constexpr unsigned kLvnDeleteAllItems = NotifyCode(-104);
inline constexpr unsigned kLvnColumnClick = NotifyCode(-108);

}  // namespace platform::ui
