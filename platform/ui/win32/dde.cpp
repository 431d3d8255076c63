// DDE registration on Windows: the system's DDE manager. Its callbacks use the standard calling
// convention, so one trampoline forwards each transaction to the callback of its instance.
#include "platform/ui/dde.h"

#include "platform/base/win32/windows_api.h"

#include <map>
#include <mutex>

namespace platform {
namespace {

struct Registrations {
  std::mutex mutex;
  std::map<DWORD, DdeCallback> callbacks;
};

Registrations& TheRegistrations() {
  static Registrations registrations;
  return registrations;
}

HDDEDATA CALLBACK Trampoline(UINT type, UINT format, HCONV conversation, HSZ string1, HSZ string2,
                             HDDEDATA data, ULONG_PTR data1, ULONG_PTR data2) {
  DdeCallback callback = nullptr;
  {
    Registrations& registrations = TheRegistrations();
    std::lock_guard lock(registrations.mutex);
    // Transactions carry no instance; every registration of this process shares the one
    // trampoline, and a client-only instance receives none anyway.
    if (!registrations.callbacks.empty())
      callback = registrations.callbacks.begin()->second;
  }
  if (callback == nullptr)
    return nullptr;
  return reinterpret_cast<HDDEDATA>(callback(
      type, format, reinterpret_cast<uintptr_t>(conversation), reinterpret_cast<uintptr_t>(string1),
      reinterpret_cast<uintptr_t>(string2), reinterpret_cast<uintptr_t>(data), data1, data2));
}

}  // namespace

unsigned DdeInitialize(uint32_t* instance, DdeCallback callback, uint32_t flags) {
  if (instance == nullptr || callback == nullptr)
    return kDdeInvalidParameter;
  DWORD id = 0;
  const UINT result = DdeInitializeA(&id, Trampoline, flags, 0);
  if (result != DMLERR_NO_ERROR)
    return result;
  Registrations& registrations = TheRegistrations();
  std::lock_guard lock(registrations.mutex);
  registrations.callbacks[id] = callback;
  *instance = id;
  return kDdeNoError;
}

bool DdeUninitialize(uint32_t instance) {
  {
    Registrations& registrations = TheRegistrations();
    std::lock_guard lock(registrations.mutex);
    registrations.callbacks.erase(instance);
  }
  return ::DdeUninitialize(instance) != 0;
}

}  // namespace platform
