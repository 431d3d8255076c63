// The "Static" window class: text labels, pictures, rectangles, frames and etched lines. Styles,
// messages and notifications with the original's values.
#pragma once

#include <cstdint>

namespace platform::ui {

// Styles: the kind in the low five bits (kSsTypeMask), options above.
inline constexpr uint32_t kSsLeft = 0x00;
inline constexpr uint32_t kSsCenter = 0x01;
inline constexpr uint32_t kSsRight = 0x02;
inline constexpr uint32_t kSsIcon = 0x03;
inline constexpr uint32_t kSsBlackRect = 0x04;
inline constexpr uint32_t kSsGrayRect = 0x05;
inline constexpr uint32_t kSsWhiteRect = 0x06;
inline constexpr uint32_t kSsBlackFrame = 0x07;
inline constexpr uint32_t kSsGrayFrame = 0x08;
inline constexpr uint32_t kSsWhiteFrame = 0x09;
inline constexpr uint32_t kSsSimple = 0x0B;
inline constexpr uint32_t kSsLeftNoWordWrap = 0x0C;
inline constexpr uint32_t kSsBitmap = 0x0E;
inline constexpr uint32_t kSsEtchedHorz = 0x10;
inline constexpr uint32_t kSsEtchedVert = 0x11;
inline constexpr uint32_t kSsEtchedFrame = 0x12;
inline constexpr uint32_t kSsTypeMask = 0x1F;
inline constexpr uint32_t kSsNoPrefix = 0x80;
inline constexpr uint32_t kSsNotify = 0x100;
inline constexpr uint32_t kSsCenterImage = 0x200;
inline constexpr uint32_t kSsEditControl = 0x2000;  // breaks words wider than the control

// Messages, for SS_BITMAP controls. STM_SETIMAGE: wparam kImageBitmap, lparam a bitmap object
// (Hgdiobj) that stays the caller's; returns the previous one. The control takes the bitmap's
// size and shows it at its top-left corner; with SS_CENTERIMAGE it keeps its size and shows the
// bitmap in its middle. STM_GETIMAGE: wparam kImageBitmap; returns the bitmap.
inline constexpr unsigned kStmSetImage = 0x0172;
inline constexpr unsigned kStmGetImage = 0x0173;
inline constexpr uintptr_t kImageBitmap = 0;

// Notifications (WM_COMMAND, with SS_NOTIFY).
inline constexpr unsigned kStnClicked = 0;
inline constexpr unsigned kStnEnable = 2;
inline constexpr unsigned kStnDisable = 3;

}  // namespace platform::ui
