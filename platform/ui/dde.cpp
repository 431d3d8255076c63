/*
 * Keeps registered DDE callbacks in a process-wide map under a mutex, keyed by instance numbers
 * counted from 1, so 0 never names a registration.
 */
#include "platform/ui/dde.h"

#include <mutex>
#include <unordered_map>

#include "platform/base/prefix.h"

namespace platform {
namespace {

struct DdeRegistry {
  std::mutex mutex;
  std::unordered_map<uint32_t, DdeCallback> callbacks;
  uint32_t next = 1;
};

// Never destroyed: libraries' objects that end at process exit may still reach it.
DdeRegistry& Registrations() {
  static auto* const registry = new DdeRegistry;
  return *registry;
}

}  // namespace

unsigned DdeInitialize(uint32_t* instance, DdeCallback callback, uint32_t /*flags*/) {
  if (instance == nullptr || callback == nullptr)
    return kDdeInvalidParameter;
  *instance = 0;
  if (!EnsurePrefixDirectory())
    return kDdeSystemError;
  DdeRegistry& registry = Registrations();
  std::lock_guard lock(registry.mutex);
  *instance = registry.next++;
  registry.callbacks.emplace(*instance, callback);
  return kDdeNoError;
}

bool DdeUninitialize(uint32_t instance) {
  DdeRegistry& registry = Registrations();
  std::lock_guard lock(registry.mutex);
  // True only when the number was registered; a second call for the same number gives false.
  return registry.callbacks.erase(instance) > 0;
}

}  // namespace platform
