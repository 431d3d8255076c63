// The Win32 API for the Windows backend's files. <windows.h> maps many function names to their
// ANSI or wide variants by macro; the platform's own functions share some of those names, so
// the macros are dropped here and the backend calls the ...A functions by their full names.
#pragma once

#include <windows.h>
// These need the definitions of windows.h first.
#include <ddeml.h>
#include <shellapi.h>
#include <tlhelp32.h>

#undef CopyFile
#undef DdeInitialize
#undef DeleteFile
#undef GetWindowText
#undef MessageBox
#undef MoveFile
#undef SendMessage
#undef SetWindowText
#undef ShellExecute
