// Message boxes on Windows: the system's own. A host with nobody at the screen answers them
// the way Windows offers (a hook, or a script that presses the default button).
#include "platform/ui/message_box.h"

#include "platform/base/win32/windows_api.h"

#include <string>

namespace platform {

int MessageBox(PLATFORM_HWND owner, std::string_view text, std::string_view caption,
               unsigned type) {
  const std::string text_z(text);
  const std::string caption_z(caption);
  return ::MessageBoxA(reinterpret_cast<HWND>(static_cast<uintptr_t>(owner)), text_z.c_str(),
                       caption_z.c_str(), type);
}

}  // namespace platform
