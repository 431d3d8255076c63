// The "ListBox" window class: a list of strings, one of which may be selected. Styles, messages,
// results and notifications with the original's values.
#pragma once

#include <cstdint>

namespace platform::ui {

inline constexpr uint32_t kLbsNotify = 0x0001;
inline constexpr uint32_t kLbsSort = 0x0002;

// Messages. Indices are 0-based; LB_ERR (-1) answers an index out of range.
//   LB_ADDSTRING(lparam text): adds at the end, or in place (case-insensitive) with LBS_SORT;
//     returns the index.
//   LB_INSERTSTRING(wparam index, -1 for the end; lparam text): inserts without sorting.
//   LB_DELETESTRING(wparam index): returns the count left.
//   LB_RESETCONTENT, LB_GETCOUNT.
//   LB_GETTEXT(wparam index, lparam buffer of at least LB_GETTEXTLEN + 1 bytes): returns the
//     length. LB_GETTEXTLEN(wparam index).
//   LB_SETCURSEL(wparam index, -1 for none; returns LB_ERR for -1 too), LB_GETCURSEL.
//   LB_FINDSTRING / LB_FINDSTRINGEXACT(wparam the index to search after, -1 for all;
//     lparam text): the first item starting with / equal to the text, without regard to case,
//     searching on from the top after the end.
//   LB_SETITEMDATA(wparam index, lparam value), LB_GETITEMDATA(wparam index).
//   LB_SETTOPINDEX(wparam index), LB_GETTOPINDEX: the first item shown.
//   LB_GETITEMHEIGHT; LB_GETITEMRECT(wparam index, lparam gfx::Rect*): where an item is drawn.
inline constexpr unsigned kLbAddString = 0x0180;
inline constexpr unsigned kLbInsertString = 0x0181;
inline constexpr unsigned kLbDeleteString = 0x0182;
inline constexpr unsigned kLbResetContent = 0x0184;
inline constexpr unsigned kLbSetCurSel = 0x0186;
inline constexpr unsigned kLbGetCurSel = 0x0188;
inline constexpr unsigned kLbGetText = 0x0189;
inline constexpr unsigned kLbGetTextLen = 0x018A;
inline constexpr unsigned kLbGetCount = 0x018B;
inline constexpr unsigned kLbGetTopIndex = 0x018E;
inline constexpr unsigned kLbFindString = 0x018F;
inline constexpr unsigned kLbSetTopIndex = 0x0197;
inline constexpr unsigned kLbGetItemRect = 0x0198;
inline constexpr unsigned kLbGetItemData = 0x0199;
inline constexpr unsigned kLbSetItemData = 0x019A;
inline constexpr unsigned kLbGetItemHeight = 0x01A1;
inline constexpr unsigned kLbFindStringExact = 0x01A2;

inline constexpr intptr_t kLbOkay = 0;
inline constexpr intptr_t kLbErr = -1;

// Notifications (WM_COMMAND, with LBS_NOTIFY): a click on an item (on release) or a move with
// the arrow keys sends LBN_SELCHANGE, a double click LBN_DBLCLK.
inline constexpr unsigned kLbnSelChange = 1;
inline constexpr unsigned kLbnDblClk = 2;

}  // namespace platform::ui
