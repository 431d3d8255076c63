// The "Edit" window class: single-line and multi-line text entry. Styles, messages and
// notifications with the original's values.
#pragma once

#include <cstdint>

namespace platform::ui {

inline constexpr uint32_t kEsLeft = 0x0000;
inline constexpr uint32_t kEsMultiline = 0x0004;
inline constexpr uint32_t kEsPassword = 0x0020;
inline constexpr uint32_t kEsAutoVScroll = 0x0040;
inline constexpr uint32_t kEsAutoHScroll = 0x0080;
inline constexpr uint32_t kEsNoHideSel = 0x0100;
inline constexpr uint32_t kEsReadOnly = 0x0800;
inline constexpr uint32_t kEsWantReturn = 0x1000;
inline constexpr uint32_t kEsNumber = 0x2000;

// Messages.
//   EM_GETSEL(wparam uint32_t* start or null, lparam uint32_t* end or null): the selection,
//     also packed as MAKELONG(start, end) in the result (-1 when either exceeds 65535).
//   EM_SETSEL(start, end): selects from start to end, the caret at end; end -1 means the end of
//     the text, start -1 removes the selection.
//   EM_REPLACESEL(wparam ignored, lparam text): replaces the selection (also in a read-only
//     edit), as far as the text limit allows.
//   EM_GETMODIFY / EM_SETMODIFY(wparam flag): whether the user has changed the text since it
//     was last set.
//   EM_LIMITTEXT(wparam characters, 0 for no practical limit): how much the user may type;
//     WM_SETTEXT and text already there are not cut. EM_GETLIMITTEXT returns it.
//   EM_SETPASSWORDCHAR(wparam character, 0 to show the text): single-line edits only.
//     EM_GETPASSWORDCHAR returns it (0 when none).
//   EM_SETREADONLY(wparam flag): sets or clears ES_READONLY; returns 1.
inline constexpr unsigned kEmGetSel = 0x00B0;
inline constexpr unsigned kEmSetSel = 0x00B1;
inline constexpr unsigned kEmGetModify = 0x00B8;
inline constexpr unsigned kEmSetModify = 0x00B9;
inline constexpr unsigned kEmReplaceSel = 0x00C2;
inline constexpr unsigned kEmLimitText = 0x00C5;
inline constexpr unsigned kEmSetLimitText = kEmLimitText;
inline constexpr unsigned kEmSetPasswordChar = 0x00CC;
inline constexpr unsigned kEmSetReadOnly = 0x00CF;
inline constexpr unsigned kEmGetPasswordChar = 0x00D2;
inline constexpr unsigned kEmGetLimitText = 0x00D5;

// Notifications (WM_COMMAND). A change by typing, EM_REPLACESEL or WM_SETTEXT sends EN_UPDATE
// and then EN_CHANGE; typing refused at the text limit sends EN_MAXTEXT.
inline constexpr unsigned kEnSetFocus = 0x0100;
inline constexpr unsigned kEnKillFocus = 0x0200;
inline constexpr unsigned kEnChange = 0x0300;
inline constexpr unsigned kEnUpdate = 0x0400;
inline constexpr unsigned kEnMaxText = 0x0501;

}  // namespace platform::ui
