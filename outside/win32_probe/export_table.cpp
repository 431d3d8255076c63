/*
 * Walks a loaded module's PE headers in memory to collect the names in its export directory.
 */
#include "export_table.h"

std::set<std::string> ExportedNames(HMODULE module) {
  const auto* base = reinterpret_cast<const BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& entry =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  std::set<std::string> names;
  // A zero export directory address means the module exports nothing, so the set stays empty.
  if (entry.VirtualAddress == 0)
    return names;
  const auto* directory =
      reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
  // Each entry is an offset from the module base to a zero-terminated name; exports by ordinal
  // alone have no entry here.
  const auto* name_offsets = reinterpret_cast<const DWORD*>(base + directory->AddressOfNames);
  for (DWORD i = 0; i < directory->NumberOfNames; ++i)
    names.insert(reinterpret_cast<const char*>(base + name_offsets[i]));
  return names;
}
