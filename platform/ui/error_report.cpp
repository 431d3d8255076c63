/*
 * Shows message boxes captioned with the application's name, adds an icon chosen by the button
 * type when none is given, and uses them to report an exception's text.
 */
#include "platform/ui/error_report.h"

#include <string>

namespace platform {
namespace {

constexpr unsigned kIconMask = 0xF0;
constexpr unsigned kTypeMask = 0x0F;

}  // namespace

int AppMessageBox(const CWinApp& app, PLATFORM_HWND owner, std::string_view text, unsigned type) {
  // An icon already in 'type' is kept. Box types other than the four listed stay without an icon.
  if ((type & kIconMask) == 0) {
    switch (type & kTypeMask) {
      case kMbOk:
      case kMbOkCancel:
        type |= kMbIconWarning;
        break;
      case kMbYesNo:
      case kMbYesNoCancel:
        type |= kMbIconQuestion;
        break;
      default:
        break;
    }
  }
  return MessageBox(owner, text, app.AppName(), type);
}

int ReportError(const CWinApp& app, const std::exception& error, PLATFORM_HWND owner,
                unsigned type) {
  // A null what() is treated as empty, and an empty text is then replaced by kNoErrorMessage.
  const std::string_view text = error.what() != nullptr ? error.what() : "";
  return AppMessageBox(app, owner, text.empty() ? kNoErrorMessage : text, type);
}

}  // namespace platform
