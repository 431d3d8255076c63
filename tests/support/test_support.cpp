#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/environment.h"
#include "platform/base/prefix.h"
#include "platform/registry/reg_import.h"

namespace test_support {

platform::Library LoadProduct(const std::string& file_name) {
  platform::Library library =
      platform::Library::Load(std::string(PRODUCT_LIBRARY_DIR) + "/" + file_name);
  EXPECT_TRUE(library.IsLoaded()) << library.Error();
  return library;
}

std::string BuildProgram(const std::string& name) {
  return std::string(PRODUCT_PROGRAM_DIR) + "/" + name;
}

ProgramRun RunProgram(const std::string& name, const std::string& arguments,
                      const std::string& prefix) {
  const std::string command = "PLATFORM_PREFIX='" +
                              (prefix.empty() ? platform::PrefixDirectory() : prefix) + "' " +
                              BuildProgram(name) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr)
    return {-1, "cannot run " + command};
  std::string output;
  char buffer[512];
  while (const size_t got = fread(buffer, 1, sizeof buffer, pipe))
    output.append(buffer, got);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

void ImportRegText(const std::string& text) {
  const std::string path = ScratchDirectory() + "import.reg";
  WriteFile(path, text);
  const auto result = platform::registry::ImportRegFile(path);
  ASSERT_TRUE(result.ok) << result.message;
}

std::string ScratchDirectory() {
  static std::atomic<int> counter{0};
  const std::string directory =
      platform::PrefixDirectory() + "/scratch-" + std::to_string(counter++) + "/";
  std::filesystem::create_directories(directory);
  return directory;
}

void UseUiScript(const std::string& text) {
  const std::string path = ScratchDirectory() + "ui_script.txt";
  WriteFile(path, text);
  platform::SetEnvironmentValue("PLATFORM_UI_SCRIPT", path);
}

}  // namespace test_support
