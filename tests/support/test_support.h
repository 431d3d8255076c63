// Helpers shared by the tests: the product libraries, registry provisioning, scratch files.
#pragma once

#include <string>

#include "platform/base/library.h"

namespace test_support {

// Loads a product library ("libskyplate.so") from the build's library directory; fails the
// test when it cannot be loaded.
platform::Library LoadProduct(const std::string& file_name);

// The path of a program of the build ("regedit").
std::string BuildProgram(const std::string& name);

struct ProgramRun {
  int exit_code;
  std::string output;  // standard output and standard error together
};

// Runs a program of the build with shell-quoted arguments, against this test's prefix or the
// one given.
ProgramRun RunProgram(const std::string& name, const std::string& arguments,
                      const std::string& prefix = "");

// Imports a REGEDIT4 text into this test's registry; fails the test when it does not import.
void ImportRegText(const std::string& text);

// A fresh directory inside this test's prefix, with a trailing separator.
std::string ScratchDirectory();

// Whether this build runs under AddressSanitizer, which keeps freed memory in quarantine: peak
// memory then says nothing about what a program needs.
inline bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#else
  return false;
#endif
}

// Writes a whole file.
void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);

// Answers this process's dialogs with an automation script of this text (PLATFORM_UI_SCRIPT).
// The script is read when the first dialog waits, once per process.
void UseUiScript(const std::string& text);

}  // namespace test_support
