// Opening web addresses and documents with the program the classes root names for them, as the
// original's shell does: HKEY_CLASSES_ROOT\<scheme>\shell\<verb>\command for "http://..." and
// the like, HKEY_CLASSES_ROOT\<.ext> -> <type>\shell\<verb>\command for files. "%1" in the
// command stands for the address or file; the program starts in the background.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform_types.h"

namespace platform {

inline constexpr intptr_t kShellFileNotFound = 2;
inline constexpr intptr_t kShellNoAssociation = 31;

// Starts the handler and returns a value above 32 on success; kShellNoAssociation when nothing
// is registered for the address or file, kShellFileNotFound when the handler cannot start.
//
// A program (a file ending in ".exe" that nothing is registered for) is started itself, with
// the parameters split as a command line is (spaces separate, double quotes group): a path
// names the program file; a bare name ("regedit.exe") is looked for in the Windows directory,
// then among the platform's own programs (the folder "bin" beside the platform library's
// folder, without the ".exe": "regedit"). kShellFileNotFound when it is in neither.
intptr_t ShellExecute(PLATFORM_HWND owner, std::string_view verb, std::string_view file,
                      std::string_view parameters, std::string_view directory, int show);

// As ShellExecute, and for a program also waits up to 'timeout_ms' for it to end (a program
// still running then goes on by itself). A handler of a document or address is not waited for.
intptr_t ShellExecuteAndWait(PLATFORM_HWND owner, std::string_view verb, std::string_view file,
                             std::string_view parameters, unsigned timeout_ms);

}  // namespace platform
