// The "Button" window class: push buttons, check boxes, radio buttons and group boxes. Styles,
// messages, states and notifications with the original's values.
#pragma once

#include <cstdint>

namespace platform::ui {

// Styles: the kind in the low four bits (kBsTypeMask).
inline constexpr uint32_t kBsPushButton = 0x00;
inline constexpr uint32_t kBsDefPushButton = 0x01;
inline constexpr uint32_t kBsCheckBox = 0x02;
inline constexpr uint32_t kBsAutoCheckBox = 0x03;
inline constexpr uint32_t kBsRadioButton = 0x04;
inline constexpr uint32_t kBs3State = 0x05;
inline constexpr uint32_t kBsAuto3State = 0x06;
inline constexpr uint32_t kBsGroupBox = 0x07;
inline constexpr uint32_t kBsAutoRadioButton = 0x09;
inline constexpr uint32_t kBsTypeMask = 0x0F;

// Messages. BM_GETCHECK returns a kBst... check state, BM_SETCHECK(wparam state) sets it (push
// buttons have none), BM_GETSTATE returns the check state with kBstPushed and kBstFocus,
// BM_SETSTATE(wparam pushed) shows the button pushed or not, BM_SETSTYLE(wparam kind, lparam
// redraw) changes the kind (as between push and default push button), BM_CLICK clicks it as the
// mouse would.
inline constexpr unsigned kBmGetCheck = 0x00F0;
inline constexpr unsigned kBmSetCheck = 0x00F1;
inline constexpr unsigned kBmGetState = 0x00F2;
inline constexpr unsigned kBmSetState = 0x00F3;
inline constexpr unsigned kBmSetStyle = 0x00F4;
inline constexpr unsigned kBmClick = 0x00F5;

inline constexpr unsigned kBstUnchecked = 0x0000;
inline constexpr unsigned kBstChecked = 0x0001;
inline constexpr unsigned kBstIndeterminate = 0x0002;
inline constexpr unsigned kBstPushed = 0x0004;
inline constexpr unsigned kBstFocus = 0x0008;

// Notifications (WM_COMMAND).
inline constexpr unsigned kBnClicked = 0;

}  // namespace platform::ui
