#include "platform/ui/message_box.h"

#include <iostream>
#include <vector>

namespace platform {
namespace {

std::vector<int> Buttons(unsigned type) {
  switch (type & 0xF) {
    case kMbOkCancel:
      return {kIdOk, kIdCancel};
    case kMbAbortRetryIgnore:
      return {kIdAbort, kIdRetry, kIdIgnore};
    case kMbYesNoCancel:
      return {kIdYes, kIdNo, kIdCancel};
    case kMbYesNo:
      return {kIdYes, kIdNo};
    case kMbRetryCancel:
      return {kIdRetry, kIdCancel};
    default:
      return {kIdOk};
  }
}

const char* ButtonName(int button) {
  static constexpr const char* kNames[] = {"",      "OK",     "Cancel", "Abort",
                                           "Retry", "Ignore", "Yes",    "No"};
  return kNames[button];
}

}  // namespace

int MessageBox(PLATFORM_HWND /*owner*/, std::string_view text, std::string_view caption,
               unsigned type) {
  const std::vector<int> buttons = Buttons(type);
  size_t default_index = 0;
  if ((type & kMbDefButton3) != 0)
    default_index = 2;
  if ((type & kMbDefButton2) != 0)
    default_index = 1;
  const int answer = buttons[std::min(default_index, buttons.size() - 1)];
  std::cerr << "message box \"" << caption << "\": " << text << " [answered " << ButtonName(answer)
            << "]\n";
  return answer;
}

}  // namespace platform
