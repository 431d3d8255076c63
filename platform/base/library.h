// Loading libraries at run time and finding the file a piece of code was loaded from.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// A loaded shared library, unloaded when dropped. Failing to load is a state, never an abort.
class Library {
 public:
  // Loads a library by platform path (see paths.h).
  static Library Load(std::string_view path);
  // Loads a system library by its original file name ("GdiPlus.dll"): on Windows the system's
  // own; on Linux the platform keeps its stand-ins beside itself as "lib" + lower-case stem +
  // ".so" ("libgdiplus.so").
  static Library LoadSystem(std::string_view file_name);

  Library() = default;
  Library(Library&& other) noexcept;
  Library& operator=(Library&& other) noexcept;
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  ~Library();

  bool IsLoaded() const { return handle_ != nullptr; }
  // Why loading failed, for messages; empty when loaded.
  const std::string& Error() const { return error_; }

  // The address of an exported function, or nullptr when the library lacks it.
  template <typename Function>
  Function* Find(const char* name) const {
    return reinterpret_cast<Function*>(FindSymbol(name));
  }

  // Unloads now; the result says whether unloading succeeded.
  bool Free();

 private:
  void* FindSymbol(const char* name) const;

  void* handle_ = nullptr;
  std::string error_;
};

// The native path of the file (library or program) that holds the given address.
std::string ModulePathOf(const void* address);

// The directory of that file with a trailing separator.
std::string ModuleDirectoryOf(const void* address);

// Runs work on a thread of its own that nobody waits for, keeping the library that holds
// 'module_address' loaded until the work is done and dropped. A library can so be unloaded by
// its host while its background work still runs: the last reference then goes from here, in
// the platform's code, never from code that is about to disappear.
void StartPinnedThread(const void* module_address, std::function<void()> work);

}  // namespace platform
