/*
 * Backs Library with dlopen, dlsym, dlclose and dladdr. Each platform path is mapped to a native
 * one first, and load errors are kept as text in error_.
 */
#include "platform/base/library.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <thread>
#include <utility>

#include "platform/base/paths.h"

namespace platform {

Library Library::Load(std::string_view path) {
  Library library;
  const auto native = ToNativePath(path);
  if (!native) {
    library.error_ = std::string(path) + ": no such drive";
    return library;
  }
  // Clears any earlier error so that the dlerror call after a failed dlopen reports this load's
  // reason.
  dlerror();
  // RTLD_NOW resolves every symbol at once, so a missing dependency fails the load rather than a
  // later call.
  library.handle_ = dlopen(native->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library.handle_ == nullptr) {
    const char* reason = dlerror();
    library.error_ = reason != nullptr ? reason : *native + ": cannot be loaded";
  }
  return library;
}

Library Library::LoadSystem(std::string_view file_name) {
  // 'GdiPlus.dll' gives 'libgdiplus.so' in this module's own folder. For a name without a dot,
  // rfind gives npos and the whole name is the stem.
  std::string stem(file_name.substr(0, file_name.rfind('.')));
  std::transform(stem.begin(), stem.end(), stem.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static const int kHere = 0;
  return Load(ModuleDirectoryOf(&kHere) + "lib" + stem + ".so");
}

bool Library::Free() {
  if (handle_ == nullptr)
    return false;
  return dlclose(std::exchange(handle_, nullptr)) == 0;
}

void* Library::FindSymbol(const char* name) const {
  if (handle_ == nullptr || name == nullptr)
    return nullptr;
  return dlsym(handle_, name);
}

std::string ModulePathOf(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr)
    return {};
  return info.dli_fname;
}

std::string ModuleDirectoryOf(const void* address) {
  const std::string path = ModulePathOf(address);
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

void StartPinnedThread(const void* module_address, std::function<void()> work) {
  // Opening the module again adds a reference to it, so a host's unload leaves the code mapped
  // until the thread frees this reference.
  Library pin = Library::Load(ModulePathOf(module_address));
  std::thread([pin = std::move(pin), work = std::move(work)]() mutable {
    work();
    work = nullptr;  // its code belongs to the pinned library: drop it while that is loaded
    pin.Free();
  }).detach();
}

}  // namespace platform
