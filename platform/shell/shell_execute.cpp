#include "platform/shell/shell_execute.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/base/library.h"
#include "platform/base/paths.h"
#include "platform/registry/registry.h"
#include "platform/shell/command_line.h"

extern char** environ;

namespace platform {
namespace {

namespace reg = platform::registry;

// What the original returns for a started program: any value above 32.
constexpr intptr_t kShellStarted = 42;

std::optional<std::string> DefaultValue(const std::string& key_path) {
  reg::ScopedKey key;
  if (reg::OpenKey(reg::kClassesRoot, key_path, reg::kKeyQueryValue, key.out()) != reg::kSuccess) {
    return std::nullopt;
  }
  std::vector<uint8_t> data(4096);
  auto size = static_cast<uint32_t>(data.size());
  if (reg::QueryValue(key.get(), "", nullptr, data.data(), &size) != reg::kSuccess) {
    return std::nullopt;
  }
  std::string text(data.begin(), data.begin() + size);
  text.erase(std::min(text.find('\0'), text.size()));
  return text;
}

// The command registered for a file or address, or nothing.
std::optional<std::string> CommandFor(std::string_view file, std::string_view verb) {
  const std::string action = "\\shell\\" + std::string(verb.empty() ? "open" : verb) + "\\command";
  if (const auto scheme_end = file.find("://"); scheme_end != std::string_view::npos) {
    return DefaultValue(std::string(file.substr(0, scheme_end)) + action);
  }
  const auto dot = file.rfind('.');
  if (dot == std::string_view::npos)
    return std::nullopt;
  const auto type = DefaultValue(std::string(file.substr(dot)));
  return type ? DefaultValue(*type + action) : std::nullopt;
}

bool EndsWithExe(std::string_view file) {
  constexpr std::string_view kExtension = ".exe";
  if (file.size() <= kExtension.size())
    return false;
  const std::string_view tail = file.substr(file.size() - kExtension.size());
  return std::equal(tail.begin(), tail.end(), kExtension.begin(), [](char a, char b) {
    return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
  });
}

bool IsExecutable(const std::string& native) {
  return std::filesystem::is_regular_file(native) && access(native.c_str(), X_OK) == 0;
}

// A program named without a folder, in the places the original looks: the Windows directory,
// then the platform's own programs (the folder "bin" beside the platform library's folder,
// named without ".exe"), then the folders of PATH.
std::optional<std::string> FindProgramByName(std::string_view name) {
  if (const auto native = ToNativePath(WindowsDirectory() + "\\" + std::string(name));
      native && IsExecutable(*native)) {
    return native;
  }
  const std::string bare(EndsWithExe(name) ? name.substr(0, name.size() - 4) : name);
  const std::filesystem::path own =
      std::filesystem::path(ModuleDirectoryOf(reinterpret_cast<const void*>(&FindProgramByName)))
          .parent_path()
          .parent_path() /
      "bin" / bare;
  if (IsExecutable(own.string()))
    return own.string();
  const char* search_path = std::getenv("PATH");
  for (std::string_view folders = search_path ? search_path : ""; !folders.empty();) {
    const auto colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    folders = colon == std::string_view::npos ? "" : folders.substr(colon + 1);
    if (const std::string candidate = std::string(folder) + "/" + std::string(name);
        !folder.empty() && IsExecutable(candidate)) {
      return candidate;
    }
  }
  return std::nullopt;
}

// The native file of a program: a path (a Windows one through the drive table) or a name.
std::optional<std::string> FindProgram(std::string_view program) {
  if (program.empty())
    return std::nullopt;
  if (program.find_first_of("\\/:") == std::string_view::npos)
    return FindProgramByName(program);
  const auto native = ToNativePath(program);
  return native && IsExecutable(*native) ? native : std::nullopt;
}

// A program to start with its arguments.
struct Launch {
  std::string program;  // native
  std::vector<std::string> arguments;
};

// Each word of a registered command: "%1" (or "%L") stands for the file, a word "%*" for the
// parameters' words. A command without "%1" gets the file as its last argument and one without
// "%*" the parameters after it, so that nothing given is lost.
std::vector<std::string> CommandWords(const CommandLine& command, std::string_view file,
                                      std::string_view parameters) {
  std::vector<std::string> words{command.program};
  words.insert(words.end(), command.arguments.begin(), command.arguments.end());
  const std::vector<std::string> extra = SplitArguments(parameters);
  std::vector<std::string> result;
  bool file_placed = false;
  bool parameters_placed = false;
  for (std::string word : words) {
    if (word == "%*") {
      result.insert(result.end(), extra.begin(), extra.end());
      parameters_placed = true;
      continue;
    }
    for (const std::string_view placeholder : {"%1", "%L", "%l"}) {
      for (auto at = word.find(placeholder); at != std::string::npos;
           at = word.find(placeholder, at + file.size())) {
        word.replace(at, placeholder.size(), file);
        file_placed = true;
      }
    }
    result.push_back(std::move(word));
  }
  if (!file_placed)
    result.emplace_back(file);
  if (!parameters_placed)
    result.insert(result.end(), extra.begin(), extra.end());
  return result;
}

// What to start for a file and its parameters, or the shell's error: kShellNoAssociation when
// nothing is registered, kShellFileNotFound when the program is not there.
std::variant<Launch, intptr_t> LaunchFor(std::string_view verb, std::string_view file,
                                         std::string_view parameters) {
  const auto command = CommandFor(file, verb);
  if (command && !command->empty()) {
    std::vector<std::string> words = CommandWords(SplitCommandLine(*command), file, parameters);
    const auto program = FindProgram(words.front());
    if (!program)
      return kShellFileNotFound;
    words.erase(words.begin());
    return Launch{*program, std::move(words)};
  }
  if (!EndsWithExe(file))
    return kShellNoAssociation;
  const auto program = FindProgram(file);
  if (!program)
    return kShellFileNotFound;
  return Launch{*program, SplitArguments(parameters)};
}

// Starts a program with its arguments, its standard streams on /dev/null; its process, or
// nothing when it cannot be started.
std::optional<pid_t> Start(const Launch& launch) {
  std::vector<std::string> arguments = launch.arguments;
  arguments.insert(arguments.begin(), launch.program);
  std::vector<char*> argv;
  for (std::string& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t process = 0;
  const int failed =
      posix_spawn(&process, launch.program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? std::optional(process) : std::nullopt;
}

// Collects a started program when it ends, so that none is left behind as a zombie; nobody
// waits for the collector.
void CollectWhenEnded(pid_t process) {
  std::thread([process] { waitpid(process, nullptr, 0); }).detach();
}

// Waits up to the time-out for a started program; one still running then goes on by itself.
void WaitForProgram(pid_t process, unsigned timeout_ms) {
  for (unsigned waited = 0;; waited += 5) {
    if (waitpid(process, nullptr, WNOHANG) != 0)
      return;
    if (waited >= timeout_ms) {
      CollectWhenEnded(process);
      return;
    }
    const timespec pause{0, 5'000'000};
    nanosleep(&pause, nullptr);
  }
}

// Starts what a file needs; the process, or the shell's error.
std::variant<pid_t, intptr_t> StartFor(std::string_view verb, std::string_view file,
                                       std::string_view parameters) {
  const auto launch = LaunchFor(verb, file, parameters);
  if (const auto* error = std::get_if<intptr_t>(&launch))
    return *error;
  const auto process = Start(std::get<Launch>(launch));
  if (!process)
    return kShellFileNotFound;
  return *process;
}

}  // namespace

intptr_t ShellExecuteAndWait(PLATFORM_HWND /*owner*/, std::string_view verb, std::string_view file,
                             std::string_view parameters, unsigned timeout_ms) {
  const auto started = StartFor(verb, file, parameters);
  if (const auto* error = std::get_if<intptr_t>(&started))
    return *error;
  WaitForProgram(std::get<pid_t>(started), timeout_ms);
  return kShellStarted;
}

intptr_t ShellExecute(PLATFORM_HWND /*owner*/, std::string_view verb, std::string_view file,
                      std::string_view parameters, std::string_view /*directory*/, int /*show*/) {
  const auto started = StartFor(verb, file, parameters);
  if (const auto* error = std::get_if<intptr_t>(&started))
    return *error;
  CollectWhenEnded(std::get<pid_t>(started));
  return kShellStarted;
}

}  // namespace platform
