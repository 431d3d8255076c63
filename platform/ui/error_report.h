// The standard error report of an exception, as the original class framework's ReportError
// gives it: a message box with the exception's text, the application's name as caption, an
// exclamation icon and an OK button.
#pragma once

#include <exception>
#include <string_view>

#include "platform/ui/message_box.h"
#include "platform/ui/win_app.h"
#include "platform_types.h"

namespace platform {

// The text shown for an exception that carries none, as the original's.
inline constexpr std::string_view kNoErrorMessage = "No error message is available.";

// A message box raised through the class framework, as the original's DoMessageBox: the
// application's name as caption; without an icon of its own, an OK or OK/Cancel box gets the
// exclamation icon (kMbIconWarning) and a Yes/No or Yes/No/Cancel box the question icon; the
// others stay without. Returns the button that answered.
int AppMessageBox(const CWinApp& app, PLATFORM_HWND owner, std::string_view text,
                  unsigned type = kMbOk);

// Shows the standard error report of 'error' (its what(), or kNoErrorMessage when that is
// empty) owned by 'owner' (0: none) and returns the button that answered it.
int ReportError(const CWinApp& app, const std::exception& error, PLATFORM_HWND owner = 0,
                unsigned type = kMbOk);

}  // namespace platform
