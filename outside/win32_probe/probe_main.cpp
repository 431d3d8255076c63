// A Windows host in miniature: loads each product DLL with LoadLibraryA as a 32-bit GIS does,
// checks that its export table holds exactly the undecorated names it should carry, resolves
// each with GetProcAddress, and calls one export of each calling convention while watching the
// stack pointer (on i686, where the conventions differ). Exit code 0 when everything holds.
//
//   win32-probe [FOLDER]    the DLLs' folder; by default the probe's own
#include <windows.h>

#include <cstdio>
#include <string>

#include "expected_exports.h"
#include "export_table.h"
#ifdef __i386__
#include "stack_balance.h"
#endif

namespace {

int failures = 0;

void Check(bool holds, const std::string& what) {
  std::printf("%s %s\n", holds ? "ok  " : "FAIL", what.c_str());
  if (!holds)
    ++failures;
}

void CheckExportTable(HMODULE module, const ExpectedLibrary& library) {
  const std::set<std::string> names = ExportedNames(module);
  for (const std::string& name : names) {
    Check(library.exports.count(name) == 1 && name.find('@') == std::string::npos,
          library.file_name + " exports " + name + " as expected, undecorated");
  }
  for (const std::string& name : library.exports) {
    Check(names.count(name) == 1 && GetProcAddress(module, name.c_str()) != nullptr,
          library.file_name + " resolves " + name);
  }
}

#ifdef __i386__
// One export of each convention per library, called with harmless arguments.
struct ConventionCall {
  const char* library;
  const char* name;
  std::vector<uint32_t> arguments;
  bool returns_double;
  uint32_t bytes_removed_by_callee;
};

std::vector<uint32_t> FourDoubles() {
  std::vector<uint32_t> words;
  for (double value : {40.0, 41.0, -75.0, -75.0}) {
    const std::vector<uint32_t> halves = DoubleWords(value);
    words.insert(words.end(), halves.begin(), halves.end());
  }
  return words;
}

void CheckCallingConventions() {
  static const char kVariable[] = "PATH";
  static const char kMissingFolder[] = "C:\\no\\such\\folder\\";
  const ConventionCall calls[] = {
      {"skyplate.dll", "AL_GetEnvironment", {reinterpret_cast<uint32_t>(kVariable)}, false, 4},
      {"skyplate.dll", "AL_SphericalDistance", FourDoubles(), true, 0},
      {"routewell.dll", "MP_SetArcGISMessageFilter", {0}, false, 4},
      {"routewell.dll", "MP_SphericalDistance", FourDoubles(), true, 0},
      {"skyplateres.dll",
       "AL_DeleteMIOverviewMap",
       {reinterpret_cast<uint32_t>(kMissingFolder)},
       false,
       4},
  };
  for (const ConventionCall& call : calls) {
    const HMODULE module = GetModuleHandleA(call.library);
    const auto* function = reinterpret_cast<const void*>(GetProcAddress(module, call.name));
    if (function == nullptr) {
      Check(false, std::string(call.library) + " has " + call.name);
      continue;
    }
    const uint32_t removed = BytesRemovedByCallee(function, call.arguments, call.returns_double);
    Check(removed == call.bytes_removed_by_callee,
          std::string(call.name) + " leaves the stack balanced (" +
              (call.bytes_removed_by_callee == 0 ? "cdecl" : "stdcall") + ", callee removed " +
              std::to_string(removed) + " bytes)");
  }
}
#endif

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  if (argc > 1) {
    folder = argv[1];
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
      folder += '\\';
  }
  std::vector<HMODULE> loaded;
  for (const ExpectedLibrary& library : kExpectedLibraries) {
    const HMODULE module = LoadLibraryA((folder + library.file_name).c_str());
    Check(module != nullptr, "LoadLibraryA " + library.file_name);
    if (module == nullptr)
      continue;
    loaded.push_back(module);
    CheckExportTable(module, library);
  }
#ifdef __i386__
  CheckCallingConventions();
#else
  std::printf("note calling conventions differ only on i686; this is a 64-bit build\n");
#endif
  for (HMODULE module : loaded)
    Check(FreeLibrary(module) != 0, "FreeLibrary");
  std::printf("%d failure(s)\n", failures);
  return failures == 0 ? 0 : 1;
}
