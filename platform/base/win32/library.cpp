// Loading libraries and finding module files on Windows: LoadLibrary, GetProcAddress and the
// module that holds an address.
#include "platform/base/library.h"

#include "platform/base/win32/windows_api.h"

#include <memory>
#include <system_error>
#include <utility>

namespace platform {
namespace {

std::string LastErrorText(const std::string& path) {
  const DWORD code = GetLastError();
  char* text = nullptr;
  FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = text != nullptr ? text : "error " + std::to_string(code);
  LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r'))
    reason.pop_back();
  return path + ": " + reason;
}

// The module that holds an address, with one more reference to it when 'pin' is set.
HMODULE ModuleOf(const void* address, bool pin) {
  HMODULE module = nullptr;
  DWORD flags = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS;
  if (!pin)
    flags |= GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
  GetModuleHandleExA(flags, static_cast<const char*>(address), &module);
  return module;
}

}  // namespace

Library Library::Load(std::string_view path) {
  Library library;
  const std::string name(path);
  library.handle_ = LoadLibraryA(name.c_str());
  if (library.handle_ == nullptr)
    library.error_ = LastErrorText(name);
  return library;
}

Library Library::LoadSystem(std::string_view file_name) {
  return Load(file_name);
}

bool Library::Free() {
  if (handle_ == nullptr)
    return false;
  return FreeLibrary(static_cast<HMODULE>(std::exchange(handle_, nullptr))) != 0;
}

void* Library::FindSymbol(const char* name) const {
  if (handle_ == nullptr || name == nullptr)
    return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

std::string ModulePathOf(const void* address) {
  const HMODULE module = ModuleOf(address, false);
  if (module == nullptr)
    return {};
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0)
      return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::string ModuleDirectoryOf(const void* address) {
  const std::string path = ModulePathOf(address);
  const auto separator = path.find_last_of("\\/");
  return separator == std::string::npos ? std::string(".\\") : path.substr(0, separator + 1);
}

namespace {

struct PinnedWork {
  HMODULE module;  // null when the library could not be pinned
  std::function<void()> work;
};

DWORD WINAPI RunPinnedWork(void* parameter) {
  HMODULE module = nullptr;
  {
    std::unique_ptr<PinnedWork> pinned(static_cast<PinnedWork*>(parameter));
    module = pinned->module;
    pinned->work();
  }  // the work and its captures are dropped while the library is still loaded
  if (module == nullptr)
    return 0;
  // Dropping the last reference and ending the thread in one call: no code of the library
  // runs after it is unloaded, and nobody has to join this thread under the loader lock.
  FreeLibraryAndExitThread(module, 0);
}

}  // namespace

void StartPinnedThread(const void* module_address, std::function<void()> work) {
  auto pinned =
      std::make_unique<PinnedWork>(PinnedWork{ModuleOf(module_address, true), std::move(work)});
  const HANDLE thread = CreateThread(nullptr, 0, RunPinnedWork, pinned.get(), 0, nullptr);
  if (thread == nullptr) {
    if (pinned->module != nullptr)
      FreeLibrary(pinned->module);
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            "CreateThread");
  }
  pinned.release();
  CloseHandle(thread);
}

}  // namespace platform
