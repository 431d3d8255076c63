// Message numbers of the window system, with the original platform's values, and the helpers
// that pack and unpack message parameters.
#pragma once

#include <cstdint>

namespace platform::ui {

inline constexpr unsigned kWmNull = 0x0000;
inline constexpr unsigned kWmCreate = 0x0001;
inline constexpr unsigned kWmDestroy = 0x0002;
inline constexpr unsigned kWmMove = 0x0003;
inline constexpr unsigned kWmSize = 0x0005;
inline constexpr unsigned kWmActivate = 0x0006;
inline constexpr unsigned kWmSetFocus = 0x0007;
inline constexpr unsigned kWmKillFocus = 0x0008;
inline constexpr unsigned kWmEnable = 0x000A;
inline constexpr unsigned kWmSetRedraw = 0x000B;
inline constexpr unsigned kWmSetText = 0x000C;
inline constexpr unsigned kWmGetText = 0x000D;
inline constexpr unsigned kWmGetTextLength = 0x000E;
inline constexpr unsigned kWmPaint = 0x000F;
inline constexpr unsigned kWmClose = 0x0010;
// MessageQueue does not store this message; TakeQueued builds it with window 0 from a pending quit
// code.
inline constexpr unsigned kWmQuit = 0x0012;
inline constexpr unsigned kWmEraseBkgnd = 0x0014;
inline constexpr unsigned kWmShowWindow = 0x0018;
inline constexpr unsigned kWmCancelMode = 0x001F;
inline constexpr unsigned kWmSetCursor = 0x0020;
inline constexpr unsigned kWmGetMinMaxInfo = 0x0024;
inline constexpr unsigned kWmNextDlgCtl = 0x0028;
inline constexpr unsigned kWmDrawItem = 0x002B;
inline constexpr unsigned kWmSetFont = 0x0030;
inline constexpr unsigned kWmGetFont = 0x0031;
inline constexpr unsigned kWmWindowPosChanging = 0x0046;
inline constexpr unsigned kWmWindowPosChanged = 0x0047;
inline constexpr unsigned kWmNotify = 0x004E;
inline constexpr unsigned kWmContextMenu = 0x007B;
inline constexpr unsigned kWmStyleChanging = 0x007C;
inline constexpr unsigned kWmStyleChanged = 0x007D;
inline constexpr unsigned kWmNcCreate = 0x0081;
inline constexpr unsigned kWmNcDestroy = 0x0082;
inline constexpr unsigned kWmNcCalcSize = 0x0083;
inline constexpr unsigned kWmNcHitTest = 0x0084;
inline constexpr unsigned kWmNcPaint = 0x0085;
inline constexpr unsigned kWmGetDlgCode = 0x0087;
inline constexpr unsigned kWmNcMouseMove = 0x00A0;
inline constexpr unsigned kWmNcLButtonDown = 0x00A1;
inline constexpr unsigned kWmNcLButtonUp = 0x00A2;
inline constexpr unsigned kWmNcRButtonDown = 0x00A4;
inline constexpr unsigned kWmNcRButtonUp = 0x00A5;
inline constexpr unsigned kWmKeyDown = 0x0100;
inline constexpr unsigned kWmKeyUp = 0x0101;
inline constexpr unsigned kWmChar = 0x0102;
inline constexpr unsigned kWmSysKeyDown = 0x0104;
inline constexpr unsigned kWmSysKeyUp = 0x0105;
// BoxProc receives the dialog's init parameter in lparam with this message.
inline constexpr unsigned kWmInitDialog = 0x0110;
// BoxProc reads the command id from the low 16 bits of wparam.
inline constexpr unsigned kWmCommand = 0x0111;
inline constexpr unsigned kWmSysCommand = 0x0112;
inline constexpr unsigned kWmTimer = 0x0113;
inline constexpr unsigned kWmHScroll = 0x0114;
inline constexpr unsigned kWmVScroll = 0x0115;
inline constexpr unsigned kWmCtlColorEdit = 0x0133;
inline constexpr unsigned kWmCtlColorListBox = 0x0134;
inline constexpr unsigned kWmCtlColorBtn = 0x0135;
inline constexpr unsigned kWmCtlColorDlg = 0x0136;
inline constexpr unsigned kWmCtlColorStatic = 0x0138;
// PostInput merges consecutive moves to the same window into one.
inline constexpr unsigned kWmMouseMove = 0x0200;
inline constexpr unsigned kWmLButtonDown = 0x0201;
inline constexpr unsigned kWmLButtonUp = 0x0202;
inline constexpr unsigned kWmLButtonDblClk = 0x0203;
inline constexpr unsigned kWmRButtonDown = 0x0204;
inline constexpr unsigned kWmRButtonUp = 0x0205;
inline constexpr unsigned kWmParentNotify = 0x0210;
inline constexpr unsigned kWmCaptureChanged = 0x0215;
inline constexpr unsigned kWmPrint = 0x0317;
inline constexpr unsigned kWmPrintClient = 0x0318;
// Private messages of a window class start here; kWmApp and above are the application's own.
inline constexpr unsigned kWmUser = 0x0400;
inline constexpr unsigned kWmApp = 0x8000;

// Two 16-bit halves in one parameter, as the original's MAKELPARAM and MAKEWPARAM pack them.
constexpr intptr_t MakeLparam(int low, int high) {
  // Each half keeps only its low 16 bits, and the result is zero-extended through uint32_t. For
  // example, MakeLparam(-1, 2) is 0x0002FFFF, and MakeLparam(0, -1) is 0xFFFF0000, positive where
  // intptr_t has 64 bits.
  return static_cast<intptr_t>(static_cast<uint32_t>(static_cast<uint16_t>(low)) |
                               (static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16));
}
constexpr uintptr_t MakeWparam(int low, int high) {
  // The same bit pattern as MakeLparam, as an unsigned parameter.
  return static_cast<uintptr_t>(MakeLparam(low, high));
}
constexpr unsigned LoWord(uintptr_t value) {
  // Bits above 15 are dropped, so LoWord(MakeWparam(5, 9)) is 5.
  return static_cast<uint16_t>(value & 0xFFFF);
}
constexpr unsigned HiWord(uintptr_t value) {
  // Bits 16 to 31 only; on 64-bit parameters anything above bit 31 is ignored.
  return static_cast<uint16_t>((value >> 16) & 0xFFFF);
}
// Signed coordinates from a mouse message's lparam (GET_X_LPARAM, GET_Y_LPARAM).
constexpr int GetXLparam(intptr_t lparam) {
  // Sign-extended through int16_t, so a low word of 0xFFF6 reads as -10, a point left of the
  // origin.
  return static_cast<int16_t>(LoWord(static_cast<uintptr_t>(lparam)));
}
constexpr int GetYLparam(intptr_t lparam) {
  // As GetXLparam, for the high word.
  return static_cast<int16_t>(HiWord(static_cast<uintptr_t>(lparam)));
}

}  // namespace platform::ui
