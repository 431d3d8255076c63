// Opening documents, addresses and programs on Windows: the system's own shell, which reads
// the same classes-root associations and splits command lines by the same rules.
#include "platform/shell/shell_execute.h"

#include "platform/base/win32/windows_api.h"

#include <string>

namespace platform {
intptr_t ShellExecute(PLATFORM_HWND owner, std::string_view verb, std::string_view file,
                      std::string_view parameters, std::string_view directory, int show) {
  // The string_views need not end in a null, so these copies provide the C strings the ANSI call
  // needs, and they live until it returns.
  const std::string verb_text = std::string(verb);
  const std::string file_text = std::string(file);
  const std::string parameters_text = std::string(parameters);
  const std::string directory_text = std::string(directory);
  // The HINSTANCE result is really a number: above 32 means success, and otherwise it is an error
  // code such as kShellFileNotFound or kShellNoAssociation.
  return reinterpret_cast<intptr_t>(
      ::ShellExecuteA(reinterpret_cast<HWND>(static_cast<uintptr_t>(owner)),
                      verb_text.empty() ? nullptr : verb_text.c_str(), file_text.c_str(),
                      parameters_text.empty() ? nullptr : parameters_text.c_str(),
                      directory_text.empty() ? nullptr : directory_text.c_str(), show));
}

intptr_t ShellExecuteAndWait(PLATFORM_HWND owner, std::string_view verb, std::string_view file,
                             std::string_view parameters, unsigned timeout_ms) {
  const std::string verb_text = std::string(verb);
  const std::string file_text = std::string(file);
  const std::string parameters_text = std::string(parameters);
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  // SEE_MASK_NOCLOSEPROCESS makes the system hand back a process handle, which is closed below.
  // SEE_MASK_FLAG_NO_UI keeps the system from showing error dialogs.
  info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOCLOSEPROCESS;
  info.hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(owner));
  info.lpVerb = verb_text.empty() ? nullptr : verb_text.c_str();
  info.lpFile = file_text.c_str();
  info.lpParameters = parameters_text.empty() ? nullptr : parameters_text.c_str();
  info.nShow = SW_HIDE;
  // When the call fails, hInstApp holds the error code.
  if (!ShellExecuteExA(&info))
    return reinterpret_cast<intptr_t>(info.hInstApp);
  // hProcess stays null when no new process was started, and then there is nothing to wait for.
  if (info.hProcess != nullptr) {
    // When the time-out passes, only the handle is closed and the program keeps running.
    WaitForSingleObject(info.hProcess, timeout_ms);
    CloseHandle(info.hProcess);
  }
  return reinterpret_cast<intptr_t>(info.hInstApp);
}

}  // namespace platform
