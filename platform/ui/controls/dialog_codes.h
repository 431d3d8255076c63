// What a control answers to WM_GETDLGCODE: the keys it wants for itself and what kind of
// control it is, so that the dialog manager knows which keys to keep and where a default push
// button or a radio group is. Values are the original's DLGC_... codes.
#pragma once

namespace platform::ui {

inline constexpr unsigned kDlgcWantArrows = 0x0001;
inline constexpr unsigned kDlgcWantTab = 0x0002;
inline constexpr unsigned kDlgcWantAllKeys = 0x0004;
inline constexpr unsigned kDlgcWantMessage = 0x0004;
inline constexpr unsigned kDlgcHasSetSel = 0x0008;
inline constexpr unsigned kDlgcDefPushButton = 0x0010;
inline constexpr unsigned kDlgcUndefPushButton = 0x0020;
inline constexpr unsigned kDlgcRadioButton = 0x0040;
inline constexpr unsigned kDlgcWantChars = 0x0080;
inline constexpr unsigned kDlgcStatic = 0x0100;
inline constexpr unsigned kDlgcButton = 0x2000;

}  // namespace platform::ui
