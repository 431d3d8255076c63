#include "platform/shell/shell_execute.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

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

}  // namespace

intptr_t ShellExecute(PLATFORM_HWND /*owner*/, std::string_view verb, std::string_view file,
                      std::string_view parameters, std::string_view /*directory*/, int /*show*/) {
  const auto command = CommandFor(file, verb);
  if (!command || command->empty())
    return kShellNoAssociation;
  std::string line = Substitute(*command, file);
  if (!parameters.empty())
    line += " " + std::string(parameters);
  line += " </dev/null >/dev/null 2>&1 &";  // in the background, as a started program
  const char* argv[] = {"/bin/sh", "-c", line.c_str(), nullptr};
  pid_t shell = 0;
  if (posix_spawn(&shell, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    return kShellFileNotFound;
  }
  int status = 0;
  waitpid(shell, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 42 : kShellFileNotFound;
}

}  // namespace platform
