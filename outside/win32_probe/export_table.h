// The names a loaded DLL exports, read from its export directory as the loader sees it.
#pragma once

#include <windows.h>

#include <set>
#include <string>

std::set<std::string> ExportedNames(HMODULE module);
