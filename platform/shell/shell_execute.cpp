#include "platform/shell/shell_execute.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/library.h"
#include "platform/base/paths.h"
#include "platform/registry/registry.h"

extern char** environ;

namespace platform {
namespace {

namespace reg = platform::registry;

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

std::string ShellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// "%1" (quoted or not) becomes the file, safely quoted for the shell.
std::string Substitute(std::string command, std::string_view file) {
  for (const char* placeholder : {"\"%1\"", "%1"}) {
    const auto at = command.find(placeholder);
    if (at != std::string::npos) {
      return command.replace(at, std::string_view(placeholder).size(), ShellQuoted(file));
    }
  }
  return command + " " + ShellQuoted(file);
}

// Runs a shell command line in the background, as a started program; above 32 when it started.
intptr_t RunInBackground(const std::string& command) {
  const std::string line = command + " </dev/null >/dev/null 2>&1 &";
  const char* argv[] = {"/bin/sh", "-c", line.c_str(), nullptr};
  pid_t shell = 0;
  if (posix_spawn(&shell, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    return kShellFileNotFound;
  }
  int status = 0;
  waitpid(shell, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 42 : kShellFileNotFound;
}

bool IsProgramName(std::string_view file) {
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

// The native file of a program, or nothing.
std::optional<std::string> FindProgram(std::string_view file) {
  if (file.find_first_of("\\/") != std::string_view::npos) {
    const auto native = ToNativePath(file);
    return native && IsExecutable(*native) ? native : std::nullopt;
  }
  if (const auto native = ToNativePath(WindowsDirectory() + "\\" + std::string(file));
      native && IsExecutable(*native)) {
    return native;
  }
  const std::filesystem::path own =
      std::filesystem::path(ModuleDirectoryOf(reinterpret_cast<const void*>(&FindProgram)))
          .parent_path()
          .parent_path() /
      "bin" / std::string(file.substr(0, file.size() - 4));
  return IsExecutable(own.string()) ? std::optional(own.string()) : std::nullopt;
}

// Splits parameters as a command line is split: blanks separate, double quotes group.
std::vector<std::string> SplitParameters(std::string_view parameters) {
  std::vector<std::string> arguments;
  std::string current;
  bool quoted = false;
  bool any = false;
  for (const char c : parameters) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (any)
        arguments.push_back(std::exchange(current, {}));
      any = false;
    } else {
      current += c;
      any = true;
    }
  }
  if (any)
    arguments.push_back(current);
  return arguments;
}

// Starts a program with its parameters; its process, or nothing.
std::optional<pid_t> StartProgram(const std::string& program, std::string_view parameters) {
  std::vector<std::string> arguments = SplitParameters(parameters);
  arguments.insert(arguments.begin(), program);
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
      posix_spawn(&process, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? std::optional(process) : std::nullopt;
}

// Waits for a started program; one that is still running after the time-out is left to end by
// itself and be collected by whoever waits for this process's children.
void WaitForProgram(pid_t process, unsigned timeout_ms) {
  for (unsigned waited = 0;; waited += 5) {
    if (waitpid(process, nullptr, WNOHANG) != 0 || waited >= timeout_ms)
      return;
    const timespec pause{0, 5'000'000};
    nanosleep(&pause, nullptr);
  }
}

}  // namespace

intptr_t ShellExecuteAndWait(PLATFORM_HWND owner, std::string_view verb, std::string_view file,
                             std::string_view parameters, unsigned timeout_ms) {
  if (!IsProgramName(file) || CommandFor(file, verb))
    return ShellExecute(owner, verb, file, parameters, "", 1);
  const auto program = FindProgram(file);
  const auto process = program ? StartProgram(*program, parameters) : std::nullopt;
  if (!process)
    return kShellFileNotFound;
  WaitForProgram(*process, timeout_ms);
  return 42;
}

intptr_t ShellExecute(PLATFORM_HWND /*owner*/, std::string_view verb, std::string_view file,
                      std::string_view parameters, std::string_view /*directory*/, int /*show*/) {
  const auto command = CommandFor(file, verb);
  if ((!command || command->empty()) && IsProgramName(file)) {
    const auto program = FindProgram(file);
    if (!program)
      return kShellFileNotFound;
    std::string line = "exec " + ShellQuoted(*program);
    for (const std::string& argument : SplitParameters(parameters))
      line += " " + ShellQuoted(argument);
    return RunInBackground(line);
  }
  if (!command || command->empty())
    return kShellNoAssociation;
  std::string line = Substitute(*command, file);
  if (!parameters.empty())
    line += " " + std::string(parameters);
  return RunInBackground(line);
}

}  // namespace platform
