// The registry editor's file role: imports REGEDIT4 files into the prefix's registry and exports
// keys to them.
//
//   regedit [/s] FILE.reg...      import; /s imports silently
//   regedit /e FILE.reg [KEY]     export KEY (or all three hives) to FILE.reg ("-" for stdout)
#include <cctype>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/prefix.h"
#include "platform/registry/reg_import.h"

namespace {

namespace reg = platform::registry;

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

void PrintUsage(std::ostream& out) {
  out << "usage: regedit [/s] FILE.reg...     import files into the registry (/s: silently)\n"
         "       regedit /e FILE.reg [KEY]    export KEY, or every hive, to FILE.reg (- for "
         "standard output)\n"
         "The registry lives in the prefix: "
      << platform::PrefixDirectory() << "/registry (set PLATFORM_PREFIX to use another).\n";
}

bool IsOption(const std::string& argument, const char* letter) {
  return argument.size() == 2 && (argument[0] == '/' || argument[0] == '-') &&
         std::tolower(static_cast<unsigned char>(argument[1])) == letter[0];
}

int Export(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments.size() > 2) {
    PrintUsage(std::cerr);
    return kExitUsage;
  }
  std::vector<std::string> keys;
  if (arguments.size() == 2) {
    keys.push_back(arguments[1]);
  } else {
    keys = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"};
  }
  const std::string header = "REGEDIT4\n\n";
  std::string text = header;
  for (const std::string& key : keys) {
    std::string part;
    const reg::RegFileResult result = reg::ExportRegKey(key, &part);
    if (!result.ok) {
      std::cerr << "regedit: " << result.message << "\n";
      return kExitFailed;
    }
    text += part.substr(header.size());
  }
  if (arguments[0] == "-") {
    std::cout << text;
    return kExitOk;
  }
  const auto native = platform::ToNativePath(arguments[0]);
  if (!native || !platform::WriteFileAtomically(*native, text)) {
    std::cerr << "regedit: cannot write " << arguments[0] << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.empty()) {
    PrintUsage(std::cerr);
    return kExitUsage;
  }
  if (arguments[0] == "--help" || arguments[0] == "/?" || arguments[0] == "-h") {
    PrintUsage(std::cout);
    return kExitOk;
  }
  if (IsOption(arguments[0], "e"))
    return Export({arguments.begin() + 1, arguments.end()});
  const bool silent = IsOption(arguments[0], "s");
  if (silent)
    arguments.erase(arguments.begin());
  if (arguments.empty()) {
    PrintUsage(std::cerr);
    return kExitUsage;
  }
  for (const std::string& file : arguments) {
    const reg::RegFileResult result = reg::ImportRegFile(file);
    if (!result.ok) {
      std::cerr << "regedit: " << result.message << "\n";
      return kExitFailed;
    }
    if (!silent) {
      std::cout << "Information in " << file
                << " has been successfully entered into the registry.\n";
    }
  }
  return kExitOk;
}
