// Message boxes: a dialog with an optional icon, a message and a set of buttons, run modally.
// When nobody answers it (see automation.h) it ends with its default button and says so in one
// line on standard error: message box "CAPTION": TEXT [answered BUTTON].
#pragma once

#include <string_view>

#include "platform_types.h"

namespace platform {

// Button sets, icons and default-button flags, with the original platform's values.
inline constexpr unsigned kMbOk = 0x0;
inline constexpr unsigned kMbOkCancel = 0x1;
inline constexpr unsigned kMbAbortRetryIgnore = 0x2;
inline constexpr unsigned kMbYesNoCancel = 0x3;
inline constexpr unsigned kMbYesNo = 0x4;
inline constexpr unsigned kMbRetryCancel = 0x5;
inline constexpr unsigned kMbIconError = 0x10;
inline constexpr unsigned kMbIconQuestion = 0x20;
inline constexpr unsigned kMbIconWarning = 0x30;
inline constexpr unsigned kMbIconInformation = 0x40;
inline constexpr unsigned kMbDefButton2 = 0x100;
inline constexpr unsigned kMbDefButton3 = 0x200;

// Answers, with the original platform's values.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdAbort = 3;
inline constexpr int kIdRetry = 4;
inline constexpr int kIdIgnore = 5;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// Shows a message box owned by 'owner' (0: none; an owner is disabled meanwhile) and returns the
// button that answered it. Escape answers Cancel, or OK in a box with only OK; the close box
// likewise.
int MessageBox(PLATFORM_HWND owner, std::string_view text, std::string_view caption, unsigned type);

}  // namespace platform
