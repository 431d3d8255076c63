// Opening web addresses and documents with the program the classes root names for them, as the
// original's shell does: HKEY_CLASSES_ROOT\<scheme>\shell\<verb>\command for "http://..." and
// the like, HKEY_CLASSES_ROOT\<.ext> -> <type>\shell\<verb>\command for files. Programs are
// started directly with an argument vector, never through a shell, so no character of a file,
// address or parameter has a meaning beyond its own.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform_types.h"

namespace platform {

inline constexpr intptr_t kShellFileNotFound = 2;
inline constexpr intptr_t kShellNoAssociation = 31;

// Starts the handler and returns a value above 32 on success; kShellNoAssociation when nothing
// is registered for the address or file, kShellFileNotFound when the program cannot be started.
//
// A registered command is split as a Windows command line is: its program (quoted or not) is a
// Windows path, mapped through the drive table, or a bare name (below); "%1" in its words
// stands for the file or address, a word "%*" for the parameters (without them, the file and
// then the parameters follow the command's own words).
//
// A program (a file ending in ".exe" that nothing is registered for) is started itself, with
// the parameters split as a command line is (blanks separate, double quotes group, backslashes
// before a quote escape it): a path names the program file; a bare name ("regedit.exe") is
// looked for in the Windows directory, then among the platform's own programs (the folder
// "bin" beside the platform library's folder, without the ".exe": "regedit"), then along PATH.
intptr_t ShellExecute(PLATFORM_HWND owner, std::string_view verb, std::string_view file,
                      std::string_view parameters, std::string_view directory, int show);

// As ShellExecute, and also waits up to 'timeout_ms' for the started program to end (a program
// still running then goes on by itself).
intptr_t ShellExecuteAndWait(PLATFORM_HWND owner, std::string_view verb, std::string_view file,
                             std::string_view parameters, unsigned timeout_ms);

}  // namespace platform
