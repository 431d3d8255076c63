// The registry editor's file role: imports REGEDIT4 files into the prefix's registry and exports
// keys to them.
//
//   regedit [/s] FILE.reg...      import; /s imports silently
//   regedit /e FILE.reg [KEY]     export KEY (or all three hives) to FILE.reg ("-" for stdout)
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <string>
#include <vector>

#include "outside/cli/command_line.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/prefix.h"
#include "platform/registry/reg_import.h"

namespace {

namespace reg = platform::registry;

using cli::kExitFailed;
using cli::kExitOk;

// The registry editor's own switches ("/s", "/e", "/?", any case) in the spelling of the
// options below; paths that start with '/' stay as they are.
std::vector<std::string> WithWindowsSwitches(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int index = 0; index < argc; ++index) {
    std::string argument = argv[index];
    // Index 0 is the program name. Only two-character arguments beginning with '/' are rewritten,
    // so "/S" becomes "-s" and "/?" becomes "--help". A path such as "/tmp/a.reg" passes through
    // unchanged, as do other letters.
    if (index > 0 && argument.size() == 2 && argument[0] == '/') {
      // The cast to unsigned char keeps tolower defined for bytes above 127.
      const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(argument[1])));
      if (letter == 's' || letter == 'e')
        argument = std::string("-") + letter;
      else if (letter == '?')
        argument = "--help";
    }
    arguments.push_back(argument);
  }
  return arguments;
}

// Joins one REGEDIT4 text from several exports. Each part from ExportRegKey has its first
// header.size() characters dropped, which relies on every part starting with that same header, so
// the result carries the header once.
int Export(const std::string& file, const std::vector<std::string>& keys_given) {
  std::vector<std::string> keys = keys_given;
  // With no KEY given, all three hives are exported in this order.
  if (keys.empty())
    keys = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"};
  const std::string header = "REGEDIT4\n\n";
  std::string text = header;
  for (const std::string& key : keys) {
    std::string part;
    const reg::RegFileResult result = reg::ExportRegKey(key, &part);
    // The first key that fails stops the export before anything is written.
    if (!result.ok) {
      std::cerr << "regedit: " << result.message << "\n";
      return kExitFailed;
    }
    text += part.substr(header.size());
  }
  if (file == "-") {
    std::cout << text;
    return kExitOk;
  }
  const auto native = platform::ToNativePath(file);
  // A path that cannot be converted and a failed write both give the same message.
  if (!native || !platform::WriteFileAtomically(*native, text)) {
    std::cerr << "regedit: cannot write " << file << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  bool silent = false;
  std::string export_file;
  std::vector<std::string> names;
  CLI::App app(
      "The registry editor: regedit [/s] FILE.reg... imports REGEDIT4 files into the registry; "
      "regedit /e FILE.reg [KEY] exports a key (or every hive) to one.",
      "regedit");
  cli::UseHelpLayout(app);
  app.footer("The registry lives in the prefix: " + platform::PrefixDirectory() +
             "/registry (set PLATFORM_PREFIX to use another). /s, /e and /? may be written "
             "-s, -e and --help.");
  app.add_flag("-s,-q,--silent", silent, "import without the message for each file");
  app.add_option("-e,--export", export_file, "export to FILE.reg (- for standard output)")
      ->type_name("FILE.reg");
  app.add_option("names", names, "the files to import, or the one KEY to export")
      ->type_name("FILE.reg|KEY")
      ->required();
  const std::vector<std::string> arguments = WithWindowsSwitches(argc, argv);
  // words points into arguments, so arguments must stay alive until parsing is done.
  std::vector<const char*> words;
  for (const std::string& argument : arguments)
    words.push_back(argument.c_str());
  // An export needs no positional name.
  if (std::find(arguments.begin(), arguments.end(), "-e") != arguments.end() ||
      std::find(arguments.begin(), arguments.end(), "--export") != arguments.end())
    app.get_option("names")->required(false);
  if (const auto exit = cli::Parse(app, static_cast<int>(words.size()), words.data()))
    return *exit;
  if (!export_file.empty()) {
    // An export with two or more names is a usage error; with none, Export takes all three hives.
    if (names.size() > 1) {
      std::cerr << "regedit: an export takes one KEY\n";
      return cli::kExitUsage;
    }
    return Export(export_file, names);
  }
  // Files are imported in order, and the first failure stops the run; files already imported stay
  // in the registry.
  for (const std::string& file : names) {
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
