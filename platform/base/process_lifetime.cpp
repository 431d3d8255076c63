#include "platform/base/process_lifetime.h"

#include <mutex>
#include <vector>

namespace platform {

void KeepForProcessLifetime(const void* object) {
  // Never destroyed either: the list is what keeps the objects reachable.
  static std::mutex& mutex = *new std::mutex;
  static std::vector<const void*>& kept = *new std::vector<const void*>;
  const std::lock_guard lock(mutex);
  kept.push_back(object);
}

}  // namespace platform
